/*
 * Builds a valid PNG of white pixels in memory for tests that need an image file. TinyPng writes
 * the signature, then IHDR, IDAT and IEND chunks through PngChunk, which puts a big-endian length
 * before the type and data and a CRC-32 after them.
 */
#include "tests/support/TinyPng.h"

#include <cstdint>
#include <zlib.h>

namespace kestrum::test {

namespace {

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        // Bitwise CRC-32 using the reflected polynomial that PNG uses; 0u - (crc & 1u) is all ones
        // when the low bit is set and zero when it is not.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

}  // namespace

std::string PngChunk(const std::string& type, const std::string& data) {
    // The CRC covers the type and data but not the length, as PNG requires.
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

std::string TinyPng(int width, int height) {
    // 8 bits per channel, RGB, no interlacing; white rows, each after its filter byte 0.
    const std::string header = BigEndian(static_cast<std::uint32_t>(width)) +
                               BigEndian(static_cast<std::uint32_t>(height)) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string rows;
    // Each row is one filter byte then three 0xFF bytes per pixel, so a 2 by 2 image gives 2 × 7 =
    // 14 bytes.
    for (int row = 0; row < height; ++row) rows += '\0' + std::string(static_cast<std::size_t>(width) * 3, '\xFF');
    // compressBound gives the largest possible output size, and the buffer is cut down to the real
    // size afterwards.
    std::string packed(compressBound(rows.size()), '\0');
    uLongf packedSize = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             rows.size());
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", packed) +
           PngChunk("IEND", "");
}

}  // namespace kestrum::test
