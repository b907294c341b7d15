#include "platform/FolderLocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RunError.h"
#include "platform/SiteState.h"

namespace kestrum {

namespace {

// The state folder takes the mode of any new folder; the lock file inside
// decides who may lock. A link in its place could aim the run's state files
// anywhere, so only a real folder will do.
void MakeStateFolder(const std::string& folder) {
    const std::string stateFolder = folder + "/" + kSiteStateFolder;
    if (::mkdir(stateFolder.c_str(), 0777) != 0 && errno != EEXIST) throw FileError(stateFolder, std::strerror(errno));
    struct stat info {};
    if (::lstat(stateFolder.c_str(), &info) != 0) throw FileError(stateFolder, std::strerror(errno));
    if (!S_ISDIR(info.st_mode)) throw FileError(stateFolder, "not a folder");
}

// The lock file, opened without following a link or waiting on a FIFO; -1
// without `create` when there is none.
int OpenLockFile(const std::string& path, bool create) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | (create ? O_CREAT : 0), 0660);
    if (fd < 0 && !create && errno == ENOENT) return -1;
    if (fd < 0) throw FileError(path, std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError(path, "not a regular file");
    }
    return fd;
}

}  // namespace

FolderLocks::~FolderLocks() {
    for (const int fd : descriptors_) ::close(fd);
}

void FolderLocks::Lock(const std::string& folder, bool create) {
    if (create) MakeStateFolder(folder);
    const int fd = OpenLockFile(SiteStatePath(folder, "lock"), create);
    if (fd < 0) return;
    struct stat info {};
    ::fstat(fd, &info);
    if (std::find(held_.begin(), held_.end(), std::pair{info.st_dev, info.st_ino}) != held_.end()) {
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
