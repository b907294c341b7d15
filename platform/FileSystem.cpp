#include "platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// Opens a new, unique file beside `path`; mode 0666 less the umask, as for any new file.
int OpenTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    static const std::string process = std::to_string(::getpid());  // a system call saved on every file
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".kestrum-" + process + "-" + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
    std::string tempPath;
    const int fd = OpenTemporaryBeside(path, tempPath);
    if (fd < 0) throw FileError(path, SystemReason(errno));

    const bool written = WriteAll(fd, content);
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(tempPath.c_str());
        throw FileError(path, SystemReason(error));
    }
}

std::optional<std::int64_t> LastModifiedSeconds(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

}  // namespace kestrum
