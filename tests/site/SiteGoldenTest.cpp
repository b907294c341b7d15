/*
 * Writes the whole sample site before each test: all-sets index, then the year index with model
 * pages, then the history page. It then compares the files, each page byte for byte with its
 * golden page, CRLF line endings with the footer last, and line counts per table row.
 */
#include <gtest/gtest.h>

#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
#include "site/YearIndexPage.h"
#include "tests/site/SiteTestSupport.h"
#include "tests/support/RecordingStageHost.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

// KESTRUM_SOURCE_DIR must be a string literal from the build, since it is joined to the path by
// literal concatenation.
const std::string kGoldenDir = KESTRUM_SOURCE_DIR "/tests/site/golden";

// The whole site of the sample collection, as a Create run with index and
// model pages ticked writes it, after a picture run that rendered two models.
class SampleSite : public ::testing::Test {
protected:
    void SetUp() override {
        const Models models = test::SampleCollection();
        WriteAllIndexPage(models, "allindex.htm", site, host);
        WriteYearIndexPage(models, site, true, host);
        // The second sample model is the new one and the first the update, giving the history page
        // two rows.
        WriteHistoryPage({{"NEW", models[1]}, {"UPDATE", models[0]}}, site);
    }

    std::string Page(const std::string& name) const { return test::ReadFile(dir.Path(name)); }

    test::TempDir dir;
    test::FixedLongDate date;
    test::RecordingStageHost host;
    SiteContext site{dir.Path(), "2.00", date};
};

TEST_F(SampleSite, WritesExactlyTheExpectedPages) {
    const std::vector<std::string> expected = {"375-2.htm", "6080-84.htm", "6086-84.htm", "8880-96.htm",
                                               "J100.htm",  "J1984.htm",   "J1996.htm",   "allindex.htm",
                                               "history.htm", "yearindex.htm"};
    EXPECT_EQ(test::FileNamesIn(dir.Path()), expected);
}

TEST_F(SampleSite, EveryPageMatchesItsGoldenFileByteForByte) {
    for (const std::string& name : test::FileNamesIn(dir.Path()))
        EXPECT_EQ(Page(name), test::ReadFile(kGoldenDir + "/" + name)) << name;
}

TEST_F(SampleSite, EveryLineEndsWithCrLfAndTheFooterIsLast) {
    for (const std::string& name : test::FileNamesIn(dir.Path())) {
        const std::string page = Page(name);
        // Each page must have as many carriage returns as line feeds and never two carriage
        // returns together.
        EXPECT_EQ(std::count(page.begin(), page.end(), '\r'), test::CountLines(page)) << name;
        EXPECT_TRUE(page.ends_with("</a></font></p></body></html>\r\n")) << name;
        EXPECT_EQ(page.find("\r\r"), std::string::npos) << name;
    }
}

TEST_F(SampleSite, LineCountsFollowTheNumberOfRows) {
    // Each table has a fixed head and foot plus a set number of lines per row. Four models give 13
    // + 6*4 in the all-sets index, and three years (unknown, 1984, 1996) give 13 + 5*3 in the year
    // index.
    EXPECT_EQ(test::CountLines(Page("allindex.htm")), 13 + 6 * 4);
    EXPECT_EQ(test::CountLines(Page("history.htm")), 11 + 4 * 2);
    EXPECT_EQ(test::CountLines(Page("yearindex.htm")), 13 + 5 * 3);
    EXPECT_EQ(test::CountLines(Page("J1984.htm")), 14 + 6 * 2);
    EXPECT_EQ(test::CountLines(Page("6080-84.htm")), 26);
}

}  // namespace
}  // namespace kestrum
