/*
 * Opens a file only when it is regular and reads it with pread, retrying on interrupts. A caller
 * can read ranges from a descriptor it holds, or read a whole file through ReadRegularFile, whose
 * OpenFile guard closes the file on every path, thrown errors included.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RunError.h"

namespace kestrum {

namespace {

// Closes the file when the reading ends, however it ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

int OpenRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    struct stat info {};
    const bool looked = ::fstat(fd, &info) == 0;
    // errno is taken at once, before close can change it, so the message gives fstat's own reason.
    const int reason = errno;
    if (looked && S_ISREG(info.st_mode)) return fd;
    ::close(fd);
    throw FileError(path, looked ? "not a regular file" : std::strerror(reason));
}

std::string ReadFileRange(int fd, std::uint64_t offset, std::size_t length, const std::string& path) {
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        // pread takes the offset itself and leaves the descriptor's position alone; a short read
        // only moves done on, e.g. 4096 of 10000 bytes leaves 5904 to ask for at offset 4096.
        const ssize_t got = ::pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(path, std::strerror(errno));
        if (got == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::string ReadRegularFile(const std::string& path, std::size_t limit) {
    const OpenFile file(OpenRegularFile(path));
    struct stat info {};
    ::fstat(file.get(), &info);
    if (static_cast<std::size_t>(info.st_size) > limit)
        throw FileError(path, "larger than " + std::to_string(limit) + " bytes");
    return ReadFileRange(file.get(), 0, static_cast<std::size_t>(info.st_size), path);
}

}  // namespace kestrum
