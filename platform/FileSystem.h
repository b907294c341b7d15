#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrum {

// A file or folder that could not be read or written, with the system's reason.
class FileError : public std::runtime_error {
public:
    FileError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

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
