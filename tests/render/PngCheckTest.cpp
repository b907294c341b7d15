#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <zlib.h>

#include "render/PngCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyPng.h"

namespace kestrum {
namespace {

// The parts of a white 320 x 240 picture, to be put together whole or not.
struct PictureParts {
    std::string head = test::TinyPng(320, 240).substr(0, 8 + 25);  // signature and IHDR
    std::string rows = [] {
        std::string bytes;
        for (int row = 0; row < 240; ++row) bytes += '\0' + std::string(320 * 3, '\xFF');
        return bytes;
    }();
    std::string end = test::PngChunk("IEND", "");

    static std::string Packed(const std::string& bytes) {
        std::string packed(compressBound(bytes.size()), '\0');
        uLongf size = packed.size();
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                 bytes.size());
        packed.resize(size);
        return packed;
    }
};

// Each of these passed a check of the first and last bytes, and so was never rendered again.
TEST(PngCheck, AFileThatOnlyLooksWholeAtItsEndsIsNoPicture) {
    test::TempDir dir;
    const PictureParts parts;
    const std::string data = PictureParts::Packed(parts.rows);
    std::string randomMiddle = parts.head + test::PngChunk("IDAT", data) + parts.end;
    std::mt19937 random(7);
    for (std::size_t at = 40; at < randomMiddle.size() - 20; ++at) randomMiddle[at] = static_cast<char>(random());
    std::string wrongCrc = parts.head + test::PngChunk("IDAT", data) + parts.end;
    wrongCrc[wrongCrc.size() - 13] ^= 1;

    const std::pair<const char*, std::string> files[] = {
        {"random middle", randomMiddle},
        {"wrong CRC", wrongCrc},
        {"no image data", parts.head + parts.end},
        {"half the image data", parts.head + test::PngChunk("IDAT", data.substr(0, data.size() / 2)) + parts.end},
        {"too few rows", parts.head + test::PngChunk("IDAT", PictureParts::Packed(parts.rows.substr(961))) + parts.end},
        {"something after the end", parts.head + test::PngChunk("IDAT", data) + parts.end + "x"},
        {"an end chunk only", std::string("\x89PNG\r\n\x1A\n", 8) + parts.end},
    };
    for (const auto& [what, bytes] : files) EXPECT_FALSE(IsCompletePng(dir.Write("bad.png", bytes))) << what;

    // 20 GB, nearly all of it a hole, with a whole head and end.
    const std::string sparse = dir.Write("sparse.png", parts.head);
    ASSERT_EQ(::truncate(sparse.c_str(), off_t{20} << 30), 0);
    {
        std::ofstream out(sparse, std::ios::binary | std::ios::in | std::ios::ate);
        out << parts.end;
    }
    EXPECT_FALSE(IsCompletePng(sparse));

    const std::string whole = dir.Write("whole.png", parts.head + test::PngChunk("IDAT", data) + parts.end);
    EXPECT_TRUE(IsCompletePng(whole));
    EXPECT_TRUE(IsCompletePng(whole, PixelSize{320, 240}));
    EXPECT_FALSE(IsCompletePng(whole, PixelSize{80, 60}));
    // The image data may be spread over several chunks.
    EXPECT_TRUE(IsCompletePng(dir.Write("split.png", parts.head + test::PngChunk("IDAT", data.substr(0, 100)) +
                                                         test::PngChunk("IDAT", data.substr(100)) + parts.end)));
}

}  // namespace
}  // namespace kestrum
