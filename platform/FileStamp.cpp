/*
 * Turns stat's answer for a path into a FileStamp.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace kestrum {

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    // A failed lookup gives the default stamp with exists false, so any two files that cannot be
    // looked up stamp equal.
    if (::stat(path.c_str(), &info) != 0) return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

}  // namespace kestrum
