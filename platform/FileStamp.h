#pragma once

#include <cstdint>
#include <string>

namespace kestrum {

// What tells one version of a file from the next: rewriting a file in place
// moves its modification time, replacing it gives a new inode. Two stamps of
// the same path that compare equal mean nobody wrote the file in between.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`; a file that cannot be looked up does not exist.
FileStamp StampOf(const std::string& path);

}  // namespace kestrum
