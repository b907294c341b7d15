#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrum::snapshot {

// A file's bytes as they are, or why they could not be read.
struct WholeFile {
    std::optional<std::string> text;
    std::string failure;  // set when there is no text
};

// The largest file read: the largest LDraw part, a baseplate, is about 2 MB, and a file of
// gigabytes would take all memory.
inline constexpr std::uint64_t kLargestFile = std::uint64_t{64} << 20;

// Reads a whole regular file of at most kLargestFile bytes. Anything else is refused without
// reading it, a folder, a FIFO or a device among them: a FIFO with no writer would keep the
// program waiting for ever, and a device may never end. The file is opened without blocking, so
// that one put in a file's place after it was looked at cannot hold the program either.
WholeFile ReadWholeFile(const std::filesystem::path& path);

}  // namespace kestrum::snapshot
