/*
 * Checks LineReader on files written to a temporary folder. AllLines calls NextLine until it
 * returns false, and other tests call NextLine directly. The cases cover the three line ends, a
 * line end at the end of the file, empty lines, raw bytes, lines that cross the 4096-byte chunks,
 * an overlong line, and FileError for a path that cannot be opened or read.
 */
#include "catalogue/LineReader.h"

#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrum {
namespace {

// The same string is passed to every call, so these tests need NextLine to replace its contents
// rather than append to them.
std::vector<std::string> AllLines(const std::string& path) {
    LineReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.NextLine(line)) lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, EndsLinesAtLfCrLfAndLoneCr) {
    test::TempDir dir;
    EXPECT_EQ(AllLines(dir.Write("m.mpd", "a\nb\r\nc\rd")), (Lines{"a", "b", "c", "d"}));
}

TEST(LineReader, ALineEndAtTheEndOfTheFileStartsNoFurtherLine) {
    test::TempDir dir;
    EXPECT_EQ(AllLines(dir.Write("lf.mpd", "a\n")), (Lines{"a"}));
    EXPECT_EQ(AllLines(dir.Write("crlf.mpd", "a\r\n")), (Lines{"a"}));
    EXPECT_EQ(AllLines(dir.Write("cr.mpd", "a\r")), (Lines{"a"}));
}

TEST(LineReader, KeepsEmptyLines) {
    test::TempDir dir;
    EXPECT_EQ(AllLines(dir.Write("m.mpd", "\n\r\n\r\rx")), (Lines{"", "", "", "", "x"}));
}

TEST(LineReader, AnEmptyFileHasNoLines) {
    test::TempDir dir;
    EXPECT_EQ(AllLines(dir.Write("m.mpd", "")), Lines{});
}

TEST(LineReader, LeavesTheBytesOfALineAsTheyAre) {
    test::TempDir dir;
    // The length 10 is passed so the string keeps the zero byte and the bytes after it, instead of
    // ending at the zero.
    const std::string bytes("  0 \t\xE9\x00z  ", 10);
    EXPECT_EQ(AllLines(dir.Write("m.mpd", bytes + "\n")), (Lines{bytes}));
}

// The file is read in chunks of 4096 bytes; a CR LF split between two chunks
// is still one line end.
TEST(LineReader, JoinsACrLfSplitBetweenChunks) {
    test::TempDir dir;
    // With 4095 bytes of 'a', the CR is byte 4096, the last byte of the first chunk, and the LF is
    // the first byte of the second chunk.
    const std::string first(4095, 'a');
    EXPECT_EQ(AllLines(dir.Write("m.mpd", first + "\r\nb\r\n")), (Lines{first, "b"}));
}

TEST(LineReader, JoinsALineSpreadOverSeveralChunks) {
    test::TempDir dir;
    std::string longLine;
    for (int i = 0; i < 3000; ++i) longLine += std::to_string(i % 10);
    // Tripling gives a 9000-digit line that starts at byte 2 and spans three chunks; the test
    // expects it back whole, so kLongestLine must be at least 9000.
    longLine += longLine + longLine;
    EXPECT_EQ(AllLines(dir.Write("m.mpd", "x\n" + longLine + "\ny")), (Lines{"x", longLine, "y"}));
}

TEST(LineReader, KeepsOnlyTheStartOfAnOverlongLine) {
    test::TempDir dir;
    const std::string path = dir.Write("m.mpd", std::string(LineReader::kLongestLine + 10, '0') + "\nnext");
    LineReader reader(path);
    std::string line;
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, std::string(LineReader::kLongestLine, '0'));
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "next");
}

TEST(LineReader, NamesAFileThatCannotBeOpened) {
    test::TempDir dir;
    const std::string path = dir.Path("missing.mpd");
    try {
        LineReader reader(path);
        FAIL() << "opened a missing file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_EQ(error.Reason(), "No such file or directory");
    }
}

TEST(LineReader, NamesAFileThatCannotBeRead) {
    test::TempDir dir;
    const std::string path = dir.MakeDir("folder.mpd");
    // The constructor must not throw for a folder; the error only comes with the first read.
    LineReader reader(path);
    std::string line;
    try {
        reader.NextLine(line);
        FAIL() << "read a folder as a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_EQ(error.Reason(), "Is a directory");
    }
}

}  // namespace
}  // namespace kestrum
