#include "render/PngCheck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace {

// The signature, then the IHDR chunk's length (13), its type, width and height.
constexpr std::size_t kHeadLength = 24;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The IEND chunk: length 0, its type and its fixed CRC.
constexpr unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

bool ReadAt(int fd, unsigned char* into, std::size_t length, off_t offset) {
    return ::pread(fd, into, length, offset) == static_cast<ssize_t>(length);
}

bool HeadAndEndAreWhole(int fd, const std::optional<PixelSize>& size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < off_t{kHeadLength + sizeof kEnd})
        return false;
    std::array<unsigned char, kHeadLength> head{};
    std::array<unsigned char, sizeof kEnd> end{};
    if (!ReadAt(fd, head.data(), head.size(), 0) ||
        !ReadAt(fd, end.data(), end.size(), info.st_size - off_t{sizeof kEnd}))
        return false;
    if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0 || BigEndian(&head[8]) != 13 ||
        std::memcmp(&head[12], "IHDR", 4) != 0 || std::memcmp(end.data(), kEnd, sizeof kEnd) != 0)
        return false;
    return !size || (BigEndian(&head[16]) == static_cast<std::uint32_t>(size->width) &&
                     BigEndian(&head[20]) == static_cast<std::uint32_t>(size->height));
}

}  // namespace

bool IsCompletePng(const std::string& path, const std::optional<PixelSize>& size) {
    // Non-blocking, so that a pipe put where a picture should be cannot hang the run.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool whole = HeadAndEndAreWhole(fd, size);
    ::close(fd);
    return whole;
}

}  // namespace kestrum
