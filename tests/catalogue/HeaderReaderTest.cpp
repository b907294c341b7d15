#include "catalogue/HeaderReader.h"

#include "catalogue/LineReader.h"
#include "catalogue/ModelText.h"
#include "catalogue/Utf8Text.h"
#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrum {
namespace {

// A model file is read a line at a time, each line decoded to UTF-8, and the
// header rules applied to the decoded lines.

using Lines = std::vector<std::string>;

Lines AllLines(const std::string& path) {
    LineReader reader(path);
    Lines lines;
    std::string line;
    while (reader.NextLine(line)) lines.push_back(line);
    return lines;
}

// The file is read in chunks of 4096 bytes.
TEST(LineReader, SplitsAFileIntoLinesAtLfCrLfAndLoneCr) {
    const std::string nearlyAChunk(4095, 'a');
    std::string longLine;
    for (int i = 0; i < 9000; ++i) longLine += std::to_string(i % 10);
    const std::string oddBytes("  0 \t\xE9\x00z  ", 10);
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } rows[] = {
        {"each line end", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"LF at the end", "a\n", {"a"}},
        {"CR LF at the end", "a\r\n", {"a"}},
        {"CR at the end", "a\r", {"a"}},
        {"empty lines", "\n\r\n\r\rx", {"", "", "", "", "x"}},
        {"empty file", "", {}},
        {"bytes kept as they are", oddBytes + "\n", {oddBytes}},
        {"CR LF split between chunks", nearlyAChunk + "\r\nb\r\n", {nearlyAChunk, "b"}},
        {"line over several chunks", "x\n" + longLine + "\ny", {"x", longLine, "y"}},
        {"overlong line cut",
         std::string(LineReader::kLongestLine + 10, '0') + "\nnext",
         {std::string(LineReader::kLongestLine, '0'), "next"}},
    };
    test::TempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AllLines(dir.Write("m.mpd", row.bytes)), row.lines);
    }
}

// A file that opens but cannot be read: a folder.
TEST(LineReader, NamesAFileThatCannotBeRead) {
    test::TempDir dir;
    const std::string folder = dir.MakeDir("folder.mpd");
    EXPECT_THAT([&] { AllLines(folder); }, testing::ThrowsMessage<FileError>(folder + ": Is a directory"));
}

// Each line comes in either encoding and leaves the reader as UTF-8.
TEST(ModelText, TakesValidUtf8AsItIsAndAnythingElseAsWindows1252) {
    const struct {
        std::string bytes;
        std::string text;
    } rows[] = {
        {"", ""},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\x80 \x9F \xFF", "\xE2\x82\xAC \xC5\xB8 \xC3\xBF"},
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        // One invalid byte decides for the whole text: the valid pair becomes two characters.
        {"\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9"},
        // Bytes Windows-1252 leaves unassigned pass through as control characters.
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        // The whole range in which Windows-1252 differs from Latin-1, against the code page's published list.
        {"\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
         "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F",
         "\xE2\x82\xAC\xC2\x81\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1"
         "\xCB\x86\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92\xC2\x8D\xC5\xBD\xC2\x8F"
         "\xC2\x90\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93\xE2\x80\x94"
         "\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC2\x9D\xC5\xBE\xC5\xB8"},
    };
    for (const auto& row : rows) EXPECT_EQ(DecodeModelText(row.bytes), row.text) << '"' << row.bytes << '"';
}

// Pages and the listing show a file name that way too, and never a control
// character that could end a line or hide in the text.
TEST(ModelText, ShowsTextDecodedWithControlCharactersButTabReplaced) {
    const struct {
        std::string bytes;
        std::string shown;
    } rows[] = {
        {"town-1", "town-1"},
        {"caf\xC3\xA9-07", "caf\xC3\xA9-07"},
        {"caf\xE9-07", "caf\xC3\xA9-07"},
        {"a\tb", "a\tb"},
        {std::string("a\x00\x1B\r\nb\x7F", 7),
         "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
        // C1 controls, as UTF-8 and as the bytes Windows-1252 leaves unassigned.
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\xEF\xBF\xBD\xEF\xBF\xBD\xC2\xA0"},
        {"x\x81\xE9", "x\xEF\xBF\xBD\xC3\xA9"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& row : rows) EXPECT_EQ(ShownText(row.bytes), row.shown) << '"' << row.bytes << '"';
}

TEST(ModelText, RejectsMalformedUtf8) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));   // U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));          // overlong NUL
    EXPECT_FALSE(IsValidUtf8("\xE0\x9F\xBF"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xBF\xBF"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\x80"));              // continuation without lead
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));          // cut off
}

struct HeaderRow {
    const char* name;
    std::string bytes;
    std::string title, author, peeron;
};

const std::string kCrane =
    "0 FILE main.ldr\n0 Harbour Crane\n0 Name: main.ldr\n0 Author: Some Builder\n0 Peeron: abc-1\n";

const HeaderRow kRows[] = {
    {"typical header", kCrane + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n", "Harbour Crane", "Some Builder", "abc-1"},
    // Case variants of the line starts.
    {"upper case", "0 FILE a.ldr\n0 T\n0 AUTHOR: A\n0 PEERON: p\n", "T", "A", "p"},
    {"lower case", "0 file a.ldr\n0 T\n0 author: A\n0 peeron: p\n", "T", "A", "p"},
    // Where the header block ends.
    {"first line not 0", "1 x\n" + kCrane, "", "", ""},
    {"first line empty", "\n" + kCrane, "", "", ""},
    {"empty line ends header", "0 FILE a.ldr\n0 T\n\n0 Author: A\n0 Peeron: p\n", "T", "", ""},
    {"leading blank ends header", "0 FILE a.ldr\n0 T\n 0 Author: A\n", "T", "", ""},
    {"nothing read after header end", "0 Author: A\n1 x\n0 FILE a.ldr\n0 T\n", "", "A", ""},
    {"empty file", "", "", "", ""},
    {"binary file", std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16), "", "", ""},
    // The first line of each kind counts.
    {"two Author lines", "0 Author: First\n0 Author: Second\n", "", "First", ""},
    {"two FILE lines", "0 FILE a.ldr\n0 First\n0 FILE b.ldr\n0 Second\n", "First", "", ""},
    // Author: the first ten characters go, then spaces at both ends.
    {"no blank after Author:", "0 Author:Some Builder\n", "", "ome Builder", ""},
    {"Author line of nine characters", "0 Author:\n", "", "", ""},
    {"Author trims spaces only", "0 Author:  \tTabbed\xC2\xA0  \n", "", "\tTabbed\xC2\xA0", ""},
    {"Author of spaces only", "0 Author:     \n", "", "", ""},
    // Peeron: anywhere in a line; what follows the first colon and one more character.
    {"Peeron inside a comment", "0 // see Peeron: inventory\n", "", "", "inventory"},
    {"Peeron without colon", "0 Peeron abc\n", "", "", "Peeron abc"},
    {"Peeron first colon counts", "0 Peeron: 6080-1: castle\n", "", "", "6080-1: castle"},
    {"Peeron colon last", "0 Peeron:\n", "", "", ""},
    {"Peeron in the FILE line", "0 FILE peeron.ldr\n0 T\n", "T", "", "FILE peeron.ldr"},
    // Title: the line after "0 FILE" whatever it holds, trimmed, less two characters.
    {"title trimmed before dropping", "0 FILE a.ldr\n   0  Spaced Title   \n", " Spaced Title", "", ""},
    {"title line not a comment", "0 FILE a.ldr\n1 Not a comment\n0 Author: A\n", "Not a comment", "", ""},
    {"title line also an Author line", "0 FILE a.ldr\n0 Author: A\n", "Author: A", "A", ""},
    {"title line too short", "0 FILE a.ldr\n0\n0 Author: A\n", "", "A", ""},
    {"title line missing at end", "0 Author: A\n0 FILE a.ldr\n", "", "A", ""},
    // Encodings: positions count characters, and text comes out as UTF-8.
    {"byte order mark",
     "\xEF\xBB\xBF"
     "0 FILE a.ldr\n0 T\n0 Author: A\n",
     "T", "A", ""},
    {"UTF-8 title", "0 FILE a.ldr\n0 Caf\xC3\xA9 Cr\xC3\xA8me\n", "Caf\xC3\xA9 Cr\xC3\xA8me", "", ""},
    {"Windows-1252 title", "0 FILE a.ldr\n0 Caf\xE9 Cr\xE8me\n", "Caf\xC3\xA9 Cr\xC3\xA8me", "", ""},
    {"Windows-1252 author and Peeron", "0 Author: \xC9mile\n0 Peeron: \xE9t\xE9\n", "", "\xC3\x89mile",
     "\xC3\xA9t\xC3\xA9"},
    {"UTF-8 counts characters",
     "0 Author:\xC3\x89mile\n0 Peeron:\xC3\xA9"
     "abc\n0 FILE a.ldr\n\xC3\xA9\xC3\xA9Title\n",
     "Title", "mile", "abc"},
};

// Each reader alone and the one-pass reader must give the same values.
TEST(HeaderReader, ReadsTitleAuthorAndPeeronByTheHeaderRules) {
    test::TempDir dir;
    for (const HeaderRow& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.Write("model.mpd", row.bytes);
        EXPECT_EQ(ReadModelName(path), row.title);
        EXPECT_EQ(ReadAuthor(path), row.author);
        EXPECT_EQ(ReadPeeron(path), row.peeron);
        const ModelHeader header = ReadModelHeader(path);
        EXPECT_EQ(header.title, row.title);
        EXPECT_EQ(header.author, row.author);
        EXPECT_EQ(header.peeron, row.peeron);
    }
}

TEST(HeaderReader, EveryReaderNamesAFileThatCannotBeOpened) {
    test::TempDir dir;
    const std::string path = dir.Path("gone.mpd");
    const auto namesTheFile = testing::ThrowsMessage<FileError>(path + ": No such file or directory");
    EXPECT_THAT([&] { ReadModelName(path); }, namesTheFile);
    EXPECT_THAT([&] { ReadAuthor(path); }, namesTheFile);
    EXPECT_THAT([&] { ReadPeeron(path); }, namesTheFile);
    EXPECT_THAT([&] { ReadModelHeader(path); }, namesTheFile);
}

}  // namespace
}  // namespace kestrum
