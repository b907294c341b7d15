#include "snapshot/PngWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "snapshot/LargeBuffer.h"
#include "snapshot/WriteAll.h"

namespace kestrum::snapshot {

namespace {

// Rows are left unfiltered and compressed at zlib's highest level. The usual writers pick a filter
// for each row, which on flat faces against white costs bytes rather than saving them: these
// pictures come out about a third smaller, and a site's index page loads every thumbnail.
constexpr int kHighestCompression = 9;

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length, the type and the data, then the CRC-32 of type and data.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.append(type).append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(png.data() + typeAt);
    AppendBigEndian(png, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(png.size() - typeAt))));
}

// Each row as a PNG holds it: the filter type, 0 for none, then red, green and blue per pixel.
LargeBuffer<std::uint8_t> UnfilteredRows(const Picture& picture) {
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(picture.Width());
    LargeBuffer<std::uint8_t> rows((rowBytes + 1) * static_cast<std::size_t>(picture.Height()), 0);
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(rows.data() + (rowBytes + 1) * static_cast<std::size_t>(y) + 1, picture.Row(y), rowBytes);
    return rows;
}

// The PNG's bytes, or nothing when zlib fails.
std::string EncodePng(const Picture& picture) {
    const LargeBuffer<std::uint8_t> rows = UnfilteredRows(picture);
    uLongf compressedSize = compressBound(static_cast<uLong>(rows.size()));
    LargeBuffer<Bytef> compressed(compressedSize, 0);
    if (compress2(compressed.data(), &compressedSize, rows.data(), static_cast<uLong>(rows.size()),
                  kHighestCompression) != Z_OK)
        return {};
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.Width()));
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.Height()));
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits a channel, RGB, deflate, filtered by row, not interlaced
    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", {reinterpret_cast<const char*>(compressed.data()), compressedSize});
    AppendChunk(png, "IEND", {});
    return png;
}

std::string SystemReason() { return std::strerror(errno); }

// A new file's permissions: those of the file it replaces, else what the umask leaves of 0666.
mode_t PermissionsFor(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The bytes go to a file beside the target, which replaces it only once complete. A link is
// followed, so that it stays and points at the new picture.
std::string WriteWhole(const std::string& path, std::string_view bytes) {
    std::error_code noTarget;
    const std::filesystem::path canonical = std::filesystem::canonical(path, noTarget);
    const std::string target = noTarget ? path : canonical.string();
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return SystemReason();
    std::string failure;
    if (::fchmod(fd, PermissionsFor(target)) != 0 || !WriteAll(fd, bytes)) failure = SystemReason();
    if (::close(fd) != 0 && failure.empty()) failure = SystemReason();
    if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) failure = SystemReason();
    if (!failure.empty()) ::unlink(temporary.c_str());
    return failure;
}

}  // namespace

std::string WritePngWhole(const Picture& picture, const std::string& path) {
    const std::string png = EncodePng(picture);
    if (png.empty()) return "the picture could not be compressed";
    return WriteWhole(path, png);
}

}  // namespace kestrum::snapshot
