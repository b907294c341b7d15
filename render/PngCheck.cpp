#include "render/PngCheck.h"

#include <cstdint>
#include <string_view>
#include <vector>
#include <zlib.h>

#include <libdeflate.h>

#include "platform/RegularFile.h"
#include "platform/RunError.h"

namespace kestrum {

namespace {

// A picture of the largest size, 1280 x 960 at 16 bits for each of four
// channels, is under 10 MiB even stored without compression.
constexpr std::size_t kLargestPng = std::size_t{64} << 20;
constexpr std::uint64_t kLargestImage = std::uint64_t{64} << 20;
constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";

std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// The fields of the IHDR chunk that decide how many bytes the image data hold.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned bitDepth = 0;
    unsigned colourType = 0;
    bool interlaced = false;
};

// Samples per pixel of each colour type: grey, -, RGB, palette, grey and alpha, -, RGBA.
constexpr unsigned kChannels[] = {1, 0, 3, 1, 2, 0, 4};

unsigned Channels(const Header& header) { return kChannels[header.colourType]; }

std::optional<Header> ReadHeader(const unsigned char* data) {
    const Header header{BigEndian(data), BigEndian(data + 4), data[8], data[9], data[12] == 1};
    if (header.width == 0 || header.height == 0 || header.colourType > 6 || Channels(header) == 0 || data[10] != 0 ||
        data[11] != 0 || data[12] > 1)
        return std::nullopt;
    return header;
}

// The bytes of the filtered rows of an image `width` by `height`: each row a
// filter byte and its pixels' bits rounded up to whole bytes.
std::uint64_t RowBytes(const Header& header, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return 0;
    return height * (1 + (width * Channels(header) * header.bitDepth + 7) / 8);
}

// An interlaced image is stored as seven smaller ones (Adam7).
std::uint64_t ImageBytes(const Header& header) {
    if (!header.interlaced) return RowBytes(header, header.width, header.height);
    static constexpr unsigned kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static constexpr unsigned kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    std::uint64_t bytes = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const auto columns = (std::uint64_t{header.width} + kStep[pass][0] - 1 - kStart[pass][0]) / kStep[pass][0];
        const auto rows = (std::uint64_t{header.height} + kStep[pass][1] - 1 - kStart[pass][1]) / kStep[pass][1];
        if (header.width > kStart[pass][0] && header.height > kStart[pass][1]) bytes += RowBytes(header, columns, rows);
    }
    return bytes;
}

// The image data must inflate, without error and with nothing after their
// end, to exactly the rows the header asks for. libdeflate inflates a picture
// of the largest size in a third of zlib's time; its buffer is kept for the
// next picture this thread checks.
bool InflatesTo(const std::string& data, std::uint64_t bytes) {
    if (bytes > kLargestImage) return false;
    struct Decompressor {
        libdeflate_decompressor* handle = libdeflate_alloc_decompressor();
        std::vector<unsigned char> rows;
        ~Decompressor() { libdeflate_free_decompressor(handle); }
    };
    thread_local Decompressor inflater;
    if (!inflater.handle) return false;
    inflater.rows.resize(static_cast<std::size_t>(bytes));
    std::size_t read = 0, written = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        inflater.handle, data.data(), data.size(), inflater.rows.data(), inflater.rows.size(), &read, &written);
    return result == LIBDEFLATE_SUCCESS && read == data.size() && written == bytes;
}

bool IsWholePng(const std::string& bytes, const std::optional<PixelSize>& size) {
    if (!bytes.starts_with(kSignature)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::optional<Header> header;
    std::string imageData;
    bool sawImageData = false;
    for (std::size_t at = kSignature.size(); at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian(data + at);
        if (length > bytes.size() - at - 12) return false;
        const unsigned char* type = data + at + 4;
        const unsigned char* content = type + 4;
        if (crc32(crc32(0, nullptr, 0), type, length + 4) != BigEndian(content + length)) return false;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        at += 12 + length;
        if (!header) {
            if (name != "IHDR" || length != 13 || !(header = ReadHeader(content))) return false;
        } else if (name == "IDAT") {
            imageData.append(reinterpret_cast<const char*>(content), length);
            sawImageData = true;
        } else if (name == "IEND") {
            return at == bytes.size() && sawImageData &&
                   (!size || (header->width == static_cast<std::uint32_t>(size->width) &&
                              header->height == static_cast<std::uint32_t>(size->height))) &&
                   InflatesTo(imageData, ImageBytes(*header));
        }
    }
    return false;
}

}  // namespace

bool IsCompletePng(const std::string& path, const std::optional<PixelSize>& size) {
    try {
        return IsWholePng(ReadRegularFile(path, kLargestPng), size);
    } catch (const FileError&) {
        return false;  // missing, no regular file, or larger than any picture could be
    }
}

}  // namespace kestrum
