#include <gtest/gtest.h>

#include <memory>

#include "listing/Listing.h"
#include "platform/FileSystem.h"
#include "tests/site/SiteTestSupport.h"
#include "tests/support/RecordingStageHost.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

using test::MakeModel;

const std::string kHeader =
    "\"modelno\",\"modelname\",\"author\",\"Peeron\",\"date\",\"filename\",\"filesize\",\"set-year\"\r\n";

// Splits CSV text into records of fields the way spreadsheet programs read it:
// a field in quotes may hold commas, line breaks and doubled quotes.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            records.back().back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            records.back().emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            records.back().back() += c;
        }
    }
    records.pop_back();  // the empty record after the last line end
    return records;
}

class Listing : public ::testing::Test {
protected:
    std::string Write(const Models& models) {
        WriteListing(models, dir.Path(), host);
        return test::ReadFile(dir.Path("MPDListing.csv"));
    }

    test::TempDir dir;
    test::RecordingStageHost host;
};

TEST_F(Listing, MatchesTheGoldenListingByteForByte) {
    EXPECT_EQ(Write(test::SampleCollection()), test::ReadFile(KESTRUM_SOURCE_DIR "/tests/listing/golden/MPDListing.csv"));
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"MPDListing.csv"});
}

TEST_F(Listing, WithoutModelsOnlyTheHeaderIsWritten) {
    EXPECT_EQ(Write({}), kHeader);
    EXPECT_TRUE(host.values.empty());
}


TEST_F(Listing, QuotesInsideValuesAreDoubled) {
    const std::string listing = Write({MakeModel("q", "say \"hi\"")});
    EXPECT_NE(listing.find(",\"say \"\"hi\"\"\","), std::string::npos);
}

TEST_F(Listing, EveryLineReadsAsEightFieldsWhateverTheValuesHold) {
    const Models models = {MakeModel("a,b", "say \"hi\", twice", "\"", "x\"\"y", "1", "d"),
                           MakeModel("c", " spaced , \"", "Tom & Jerry", "", "2", "")};
    const auto records = ParseCsv(Write(models));
    ASSERT_EQ(records.size(), 3u);
    for (const auto& record : records) EXPECT_EQ(record.size(), 8u);
    EXPECT_EQ(records[1][0], "a,b");
    EXPECT_EQ(records[1][1], "say \"hi\", twice");
    EXPECT_EQ(records[1][2], "\"");
    EXPECT_EQ(records[1][3], "x\"\"y");
    EXPECT_EQ(records[2][1], " spaced , \"");
    EXPECT_EQ(records[2][7], "");
}

TEST_F(Listing, TextStaysUtf8WithoutByteOrderMark) {
    const std::string listing = Write({MakeModel("a", "\xC5\x81\xC3\xB3" "d\xC5\xBA")});
    EXPECT_TRUE(listing.starts_with("\"modelno\""));
    EXPECT_NE(listing.find("\"\xC5\x81\xC3\xB3" "d\xC5\xBA\""), std::string::npos);
}

TEST_F(Listing, MovesTheListingBarAfterEachModel) {
    Write({MakeModel("a"), MakeModel("b"), MakeModel("c")});
    EXPECT_EQ(host.values[ProgressBar::Listing], (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(host.eventPumps, 3);

    test::RecordingStageHost eight;
    Models models;
    for (int i = 0; i < 8; ++i) models.push_back(MakeModel("m" + std::to_string(i)));
    WriteListing(models, dir.Path(), eight);
    EXPECT_EQ(eight.values[ProgressBar::Listing], (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
}


TEST_F(Listing, AFailedWriteNamesTheFileAndLeavesNoTemporaryFile) {
    const std::string notAFolder = dir.Write("plain-file", "x");
    try {
        WriteListing({MakeModel("a")}, notAFolder, host);
        FAIL() << "the write should fail";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), notAFolder + "/MPDListing.csv");
    }
    // A folder standing where the listing goes cannot be replaced.
    dir.MakeDir("taken/MPDListing.csv/inside");
    EXPECT_THROW(WriteListing({MakeModel("a")}, dir.Path("taken"), host), FileError);
    EXPECT_EQ(test::FileNamesIn(dir.Path("taken")), std::vector<std::string>{"MPDListing.csv"});
    EXPECT_EQ(test::FileNamesIn(dir.Path()), (std::vector<std::string>{"plain-file", "taken"}));
}

}  // namespace
}  // namespace kestrum
