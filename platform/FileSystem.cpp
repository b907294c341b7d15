#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

}  // namespace

void FlushToDisk(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw FileError(folder, SystemReason(errno));
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error != 0) throw FileError(folder, SystemReason(error));
}

void RequireWritableFolder(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) throw FileError(folder, SystemReason(errno));
    if (!S_ISDIR(info.st_mode)) throw FileError(folder, SystemReason(ENOTDIR));
    if (::access(folder.c_str(), W_OK | X_OK) != 0) throw FileError(folder, SystemReason(errno));
}

std::optional<std::int64_t> LastModifiedSeconds(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

}  // namespace kestrum
