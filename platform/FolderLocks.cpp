#include "platform/FolderLocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RunError.h"

namespace kestrum {

FolderLocks::~FolderLocks() {
    for (const int fd : descriptors_) ::close(fd);
}

void FolderLocks::Lock(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 ||
        std::find(held_.begin(), held_.end(), std::pair{info.st_dev, info.st_ino}) != held_.end()) {
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(folder, error == EWOULDBLOCK ? "another Kestrum run is writing it" : std::strerror(error));
    }
    descriptors_.push_back(fd);
    held_.emplace_back(info.st_dev, info.st_ino);
}

}  // namespace kestrum
