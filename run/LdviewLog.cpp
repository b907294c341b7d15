/*
 * Opens LDView's log with POSIX open rather than std::ofstream, so that a symlink, FIFO or device
 * in its place is refused without waiting on it. A file that passes is truncated and handed to
 * FileBuffer, and the stream writes through that buffer. On any failure the stream is set bad, so
 * writes to it do nothing and Place returns nothing.
 */
#include "run/LdviewLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace {

// An output buffer over a file opened by hand, which std::ofstream cannot take.
class FileBuffer : public std::streambuf {
public:
    // The whole 64 KiB array is the put area: text reaches the file only when the area fills or on
    // sync.
    explicit FileBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    // Writes out what is still buffered before closing the descriptor the buffer owns.
    ~FileBuffer() override {
        sync();
        ::close(fd_);
    }

protected:
    // Called when the put area is full. It empties the area to the file, then stores c in the
    // fresh area. Returning eof on a write failure makes the stream fail.
    int_type overflow(int_type c) override {
        if (!WriteOut()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return WriteOut() ? 0 : -1; }

private:
    // Retries after EINTR and continues after partial writes. A zero or failed write stops with
    // false, and the area is reset only on success.
    bool WriteOut() {
        for (const char* next = pbase(); next < pptr();) {
            const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            next += written;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return true;
    }

    int fd_;
    char buffer_[64 * 1024];
};

}  // namespace

LdviewLog::LdviewLog(const std::string& path) : path_(path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // O_NONBLOCK makes opening a FIFO that has no reader return instead of waiting; O_NOFOLLOW
    // refuses a symlink as the final name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    struct stat info {};
    if (fd < 0) {
        failure_ = std::strerror(errno);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure_ = "not a regular file";
    } else if (::ftruncate(fd, 0) != 0) {
        failure_ = std::strerror(errno);
    }
    if (!failure_.empty()) {
        if (fd >= 0) ::close(fd);
        stream_.setstate(std::ios::badbit);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    buffer_ = std::make_unique<FileBuffer>(fd);
    stream_.rdbuf(buffer_.get());
}

LdviewLog::~LdviewLog() { stream_.flush(); }

std::string LdviewLog::Place() const { return failure_.empty() && stream_.good() ? path_ : std::string(); }

}  // namespace kestrum
