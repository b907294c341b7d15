#include "snapshot/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrum::snapshot {

namespace {

std::string SystemReason() { return std::strerror(errno); }

// Why a file of this kind and size is not read, or empty text when it is.
std::string Refusal(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    if (S_ISFIFO(status.st_mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a regular file";
    if (!S_ISREG(status.st_mode)) return "it is not a regular file";
    if (static_cast<std::uint64_t>(status.st_size) > kLargestFile) return "it is larger than 64 MiB";
    return {};
}

// The file's bytes up to one more than the largest file, so that a file that grows while it is
// read is still refused.
WholeFile ReadOpen(int fd, std::uint64_t size) {
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {std::nullopt, SystemReason()};
        if (got == 0) return {std::move(text), {}};
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kLargestFile) return {std::nullopt, "it is larger than 64 MiB"};
    }
}

}  // namespace

WholeFile ReadWholeFile(const std::filesystem::path& path) {
    // Looked at before it is opened, as opening a device may already do something.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {std::nullopt, SystemReason()};
    if (std::string refusal = Refusal(status); !refusal.empty()) return {std::nullopt, std::move(refusal)};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {std::nullopt, SystemReason()};
    WholeFile file;
    if (::fstat(fd, &status) != 0)
        file = {std::nullopt, SystemReason()};
    else if (std::string refusal = Refusal(status); !refusal.empty())
        file = {std::nullopt, std::move(refusal)};
    else
        file = ReadOpen(fd, static_cast<std::uint64_t>(status.st_size));
    ::close(fd);
    return file;
}

}  // namespace kestrum::snapshot
