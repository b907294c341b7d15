#include "catalogue/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrum {
namespace {

TEST(TextDecoding, KeepsValidUtf8AsItIs) {
    const std::string utf8 = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    EXPECT_EQ(DecodeModelText(utf8), utf8);
    EXPECT_EQ(DecodeModelText(""), "");
}

TEST(TextDecoding, ReadsAnythingElseAsWindows1252) {
    EXPECT_EQ(DecodeModelText("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(DecodeModelText("\x80 \x9F \xFF"), "\xE2\x82\xAC \xC5\xB8 \xC3\xBF");
    EXPECT_EQ(DecodeModelText("\x93quoted\x94"), "\xE2\x80\x9Cquoted\xE2\x80\x9D");
}

// One invalid byte decides for the whole text: a valid pair next to it is two
// Windows-1252 characters, not one UTF-8 one.
TEST(TextDecoding, OneInvalidByteMakesTheWholeTextWindows1252) {
    EXPECT_EQ(DecodeModelText("\xC3\xA9 \xE9"), "\xC3\x83\xC2\xA9 \xC3\xA9");
}

TEST(TextDecoding, PassesTheUnassignedWindows1252BytesThroughAsControlCharacters) {
    EXPECT_EQ(DecodeModelText("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

TEST(TextDecoding, RejectsMalformedUtf8) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));   // U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));          // overlong NUL
    EXPECT_FALSE(IsValidUtf8("\xE0\x9F\xBF"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xBF\xBF"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\x80"));              // continuation without lead
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));          // cut off
}

}  // namespace
}  // namespace kestrum
