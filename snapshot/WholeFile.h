#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kestrum::snapshot {

// A file's bytes as they are, or why they could not be read.
struct WholeFile {
    std::optional<std::string> text;
    std::string failure;  // set when there is no text
};

// Reads a whole file; a folder is refused, as reading it would give nothing useful.
WholeFile ReadWholeFile(const std::filesystem::path& path);

}  // namespace kestrum::snapshot
