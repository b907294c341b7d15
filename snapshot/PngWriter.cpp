#include "snapshot/PngWriter.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <QByteArray>
#include <QSaveFile>

#include "snapshot/LargeBuffer.h"

namespace kestrum::snapshot {

namespace {

// Rows are left unfiltered and compressed at zlib's highest level. The usual writers pick a filter
// for each row, which on flat faces against white costs bytes rather than saving them: these
// pictures come out about a third smaller, and a site's index page loads every thumbnail.
constexpr int kHighestCompression = 9;

// The CRC-32 that closes each chunk (ISO 3309, as in zlib), one table entry per byte value.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t Crc(const QByteArray& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void AppendBigEndian(QByteArray& out, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) out.append(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png.append(typed);
    AppendBigEndian(png, Crc(typed));
}

// Each row as a PNG holds it: the filter type, 0 for none, then red, green and blue per pixel.
LargeBuffer<std::uint8_t> UnfilteredRows(const Picture& picture) {
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(picture.Width());
    LargeBuffer<std::uint8_t> rows((rowBytes + 1) * static_cast<std::size_t>(picture.Height()), 0);
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(rows.data() + (rowBytes + 1) * static_cast<std::size_t>(y) + 1, picture.Row(y), rowBytes);
    return rows;
}

QByteArray EncodePng(const Picture& picture) {
    const LargeBuffer<std::uint8_t> rows = UnfilteredRows(picture);
    // qCompress puts the length of the data before the zlib stream that a PNG holds.
    const QByteArray compressed = qCompress(rows.data(), static_cast<qsizetype>(rows.size()), kHighestCompression);
    if (compressed.size() <= 4) return {};
    QByteArray header;
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.Width()));
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.Height()));
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits a channel, RGB, deflate, filtered by row, not interlaced
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", compressed.sliced(4));
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace

std::string WritePngWhole(const Picture& picture, const std::string& path) {
    const QByteArray png = EncodePng(picture);
    if (png.isEmpty()) return "the picture could not be compressed";
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    if (file.write(png) != png.size()) {
        file.cancelWriting();
        return file.errorString().toStdString();
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

}  // namespace kestrum::snapshot
