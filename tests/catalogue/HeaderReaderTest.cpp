#include "catalogue/HeaderReader.h"

#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace kestrum {
namespace {

struct HeaderCase {
    const char* name;
    std::string bytes;
    ModelHeader expected;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

const std::string kCrane =
    "0 FILE main.ldr\n"
    "0 Harbour Crane\n"
    "0 Name: main.ldr\n"
    "0 Author: Some Builder\n";
const std::string kFirstPart = "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n";

const HeaderCase kHeaderCases[] = {
    {"TypicalHeader", kCrane + kFirstPart, {"Harbour Crane", "Some Builder", ""}},
    {"PeeronLine", kCrane + "0 Peeron: abc-1\n" + kFirstPart, {"Harbour Crane", "Some Builder", "abc-1"}},
    {"UpperCase", "0 FILE a.ldr\n0 T\n0 AUTHOR: A\n0 PEERON: p\n", {"T", "A", "p"}},
    {"LowerCase", "0 file a.ldr\n0 T\n0 author: A\n0 peeron: p\n", {"T", "A", "p"}},
    {"FirstLineNotZero", "1 x\n" + kCrane + "0 Peeron: p\n", {"", "", ""}},
    {"FirstLineEmpty", "\n" + kCrane + "0 Peeron: p\n", {"", "", ""}},
    {"EmptyLineEndsHeader", "0 FILE a.ldr\n0 T\n\n0 Author: A\n0 Peeron: p\n", {"T", "", ""}},
    {"LeadingBlankEndsHeader", "0 FILE a.ldr\n0 T\n 0 Author: A\n", {"T", "", ""}},
    {"FileLineAfterHeaderEnd", "0 Author: A\n1 x\n0 FILE a.ldr\n0 T\n", {"", "A", ""}},
    {"FirstAuthorCounts", "0 Author: First\n0 Author: Second\n", {"", "First", ""}},
    {"FirstFileLineCounts", "0 FILE a.ldr\n0 First\n0 FILE b.ldr\n0 Second\n", {"First", "", ""}},
    {"PeeronInComment", "0 // see Peeron: inventory\n", {"", "", "inventory"}},
    {"PeeronWithoutColon", "0 Peeron abc\n", {"", "", "Peeron abc"}},
    {"PeeronFirstColonCounts", "0 Peeron: 6080-1: castle\n", {"", "", "6080-1: castle"}},
    {"PeeronColonLast", "0 Peeron:\n", {"", "", ""}},
    {"PeeronOnFileLine", "0 FILE peeron.ldr\n0 T\n", {"T", "", "FILE peeron.ldr"}},
    {"NoBlankAfterAuthorColon", "0 Author:Some Builder\n", {"", "ome Builder", ""}},
    {"AuthorLineOfNineCharacters", "0 Author:\n", {"", "", ""}},
    {"AuthorTrimsSpacesOnly", "0 Author:  \tTabbed\t  \n", {"", "\tTabbed\t", ""}},
    {"TitleLineTrimmedBeforeDropping", "0 FILE a.ldr\n   0  Spaced Title   \n", {" Spaced Title", "", ""}},
    {"TitleLineWhateverItHolds", "0 FILE a.ldr\n1 Not a comment\n0 Author: A\n", {"Not a comment", "", ""}},
    {"TitleLineIsAlsoAHeaderLine", "0 FILE a.ldr\n0 Author: A\n", {"Author: A", "A", ""}},
    {"TitleLineTooShort", "0 FILE a.ldr\n0\n0 Author: A\n", {"", "A", ""}},
    {"TitleLineMissingAtEnd", "0 Author: A\n0 FILE a.ldr\n", {"", "A", ""}},
    {"TitleLineMissingWithoutLineEnd", "0 FILE a.ldr", {"", "", ""}},
    {"HeaderWithoutWantedLines", "0 Name: a.ldr\n0 !LDRAW_ORG Model\n", {"", "", ""}},
    {"EmptyFile", "", {"", "", ""}},
    {"CrLfLineEnds", "0 FILE a.ldr\r\n0 T\r\n0 Author: A\r\n0 Peeron: p\r\n", {"T", "A", "p"}},
    {"LoneCrLineEnds", "0 FILE a.ldr\r0 T\r0 Author: A\r0 Peeron: p\r", {"T", "A", "p"}},
    {"ByteOrderMark", "\xEF\xBB\xBF" "0 FILE a.ldr\n0 T\n0 Author: A\n", {"T", "A", ""}},
    {"Utf8Title", "0 FILE a.ldr\n0 Caf\xC3\xA9 Cr\xC3\xA8me\n", {"Caf\xC3\xA9 Cr\xC3\xA8me", "", ""}},
    {"Windows1252Title", "0 FILE a.ldr\n0 Caf\xE9 Cr\xE8me\n", {"Caf\xC3\xA9 Cr\xC3\xA8me", "", ""}},
    // Ten characters, not ten bytes: "É" is two bytes in UTF-8.
    {"Utf8AuthorCountsCharacters", "0 Author:\xC3\x89mile\n", {"", "mile", ""}},
    {"Windows1252AuthorCountsCharacters", "0 Author:\xC9mile\n", {"", "mile", ""}},
    {"Utf8PeeronCountsCharacters", "0 Peeron:\xC3\xA9" "abc\n", {"", "", "abc"}},
    {"Windows1252PeeronCountsCharacters", "0 Peeron:\xE9" "abc\n", {"", "", "abc"}},
    {"Utf8TitleDropsTwoCharacters", "0 FILE a.ldr\n\xC3\xA9\xC3\xA9Title\n", {"Title", "", ""}},
    {"BinaryAfterHeader", "0 FILE a.ldr\n0 T\n" + std::string("\x00\xFF\x01\x89PNG", 7), {"T", "", ""}},
    {"BinaryFile", std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16), {"", "", ""}},
    {"ZeroBytes", std::string(64, '\0'), {"", "", ""}},
};

class HeaderReaderCases : public testing::TestWithParam<HeaderCase> {
protected:
    test::TempDir dir_;
};

TEST_P(HeaderReaderCases, EachReaderGivesItsValue) {
    const std::string path = dir_.Write("model.mpd", GetParam().bytes);
    EXPECT_EQ(ReadModelName(path), GetParam().expected.title);
    EXPECT_EQ(ReadAuthor(path), GetParam().expected.author);
    EXPECT_EQ(ReadPeeron(path), GetParam().expected.peeron);
}

TEST_P(HeaderReaderCases, OnePassGivesWhatTheThreeReadersGive) {
    const std::string path = dir_.Write("model.mpd", GetParam().bytes);
    const ModelHeader header = ReadModelHeader(path);
    EXPECT_EQ(header.title, GetParam().expected.title);
    EXPECT_EQ(header.author, GetParam().expected.author);
    EXPECT_EQ(header.peeron, GetParam().expected.peeron);
}

INSTANTIATE_TEST_SUITE_P(Header, HeaderReaderCases, testing::ValuesIn(kHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase>& param) { return param.param.name; });

TEST(HeaderReader, TheHeaderEndsAtALineNotStartingWithZero) {
    EXPECT_FALSE(IsHeaderEnd("0"));
    EXPECT_FALSE(IsHeaderEnd("0 FILE main.ldr"));
    EXPECT_FALSE(IsHeaderEnd("0Author"));
    EXPECT_TRUE(IsHeaderEnd(""));
    EXPECT_TRUE(IsHeaderEnd(" 0 Author: A"));
    EXPECT_TRUE(IsHeaderEnd("1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat"));
    EXPECT_TRUE(IsHeaderEnd("O FILE"));
}

TEST(HeaderReader, ATitleLongerThanAReadChunkComesOutWhole) {
    test::TempDir dir;
    const std::string title(10000, 'T');
    const std::string path = dir.Write("m.mpd", "0 FILE a.ldr\r\n0 " + title + "\r\n0 Author: A\r\n");
    EXPECT_EQ(ReadModelName(path), title);
    EXPECT_EQ(ReadModelHeader(path).author, "A");
}

TEST(HeaderReader, EveryReaderNamesAFileThatCannotBeOpened) {
    test::TempDir dir;
    const std::string path = dir.Path("gone.mpd");
    for (auto reader : {ReadModelName, ReadAuthor, ReadPeeron}) {
        try {
            reader(path);
            ADD_FAILURE() << "read a missing file";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), path);
            EXPECT_EQ(error.Reason(), "No such file or directory");
        }
    }
    EXPECT_THROW(ReadModelHeader(path), FileError);
}

TEST(HeaderReader, OnePassMatchesTheThreeReadersOnRealModels) {
    const std::filesystem::path models = std::filesystem::path(KESTRUM_CORPUS_DIR) / "models";
    if (!std::filesystem::is_directory(models)) GTEST_SKIP() << "no corpus at " << models;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(models)) {
        const std::string path = entry.path().string();
        const ModelHeader header = ReadModelHeader(path);
        EXPECT_EQ(header.title, ReadModelName(path)) << path;
        EXPECT_EQ(header.author, ReadAuthor(path)) << path;
        EXPECT_EQ(header.peeron, ReadPeeron(path)) << path;
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kestrum
