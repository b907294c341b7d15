#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RunError.h"

namespace kestrum {

// A folder setting, one "/" and a file name. The separator is always inserted,
// so a folder ending in "/" gives "//".
inline std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// Replaces the file at `path` with `content` in one step: the bytes go to a
// temporary file in the same folder, which is renamed over the old file only
// when it is complete. On failure the old file is as it was, no temporary file
// is left, and FileError names `path` and the reason.
void WriteFileAtomically(const std::string& path, std::string_view content);

// The file's last-modified time in whole seconds since the epoch, or nothing
// when the file cannot be looked up.
std::optional<std::int64_t> LastModifiedSeconds(const std::string& path);

}  // namespace kestrum
