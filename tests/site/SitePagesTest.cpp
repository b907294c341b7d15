/*
 * Tests the site as a whole and the parts its pages share. WriteSite writes the pages in the order
 * of a Create run with index and model pages on. The tests compare the sample result with golden
 * pages, check an empty collection, leave an existing start page alone, count sets without
 * grouping, trace the progress bars step by step, and make each page writer fail on a full disk.
 */
#include <gtest/gtest.h>

#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
#include "site/ModelPage.h"
#include "site/StartPage.h"
#include "site/YearIndexPage.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

using test::MakeModel;
using SitePages = test::SiteTest;

const std::string kGoldenDir = KESTRUM_SOURCE_DIR "/tests/site/golden";

// Writes the site as a Create run with index and model pages ticked does.
void WriteSite(const Models& models, const Changes& changes, const SiteContext& site, StageHost& host) {
    WriteAllIndexPage(models, "allindex.htm", site, host);
    WriteYearIndexPage(models, site, true, host);
    WriteHistoryPage(changes, site);
    WriteStartPageIfMissing(models, site);
}

// The sample collection after a picture run that rendered two models.
TEST_F(SitePages, EveryPageOfTheSampleMatchesItsGoldenFileByteForByte) {
    const Models models = test::SampleCollection();
    WriteSite(models, {{"NEW", models[1]}, {"UPDATE", models[0]}}, site, host);
    const std::vector<std::string> expected = {"375-2.htm",   "6080-84.htm", "6086-84.htm",  "8880-96.htm",
                                               "J100.htm",    "J1984.htm",   "J1996.htm",    "allindex.htm",
                                               "history.htm", "index.htm",   "yearindex.htm"};
    // ASSERT stops the test when the file list differs, so the byte comparisons below never read a
    // page that was not written.
    ASSERT_EQ(test::FileNamesIn(dir.Path()), expected);
    for (const std::string& name : expected) EXPECT_EQ(Page(name), test::ReadFile(kGoldenDir + "/" + name)) << name;
    EXPECT_EQ(test::CountLines(Page("allindex.htm")), 13 + 6 * 4);
    EXPECT_EQ(test::CountLines(Page("history.htm")), 11 + 4 * 2);
}

TEST_F(SitePages, WithoutModelsOnlyTheEmptyListsAreWritten) {
    WriteSite({}, {}, site, host);
    EXPECT_EQ(test::FileNamesIn(dir.Path()),
              (std::vector<std::string>{"allindex.htm", "history.htm", "index.htm", "yearindex.htm"}));
    EXPECT_EQ(test::CountLines(Page("allindex.htm")), 13);
    EXPECT_EQ(test::CountLines(Page("history.htm")), 11);
    EXPECT_EQ(test::CountLines(Page("yearindex.htm")), 13);
    EXPECT_NE(Page("allindex.htm").find("No. of Sets: 0</p>"), std::string::npos);
    // With no models, no progress step is reported on either bar.
    EXPECT_TRUE(host.values.empty());
}

// The keeper's own start page, a link to one even where it leads nowhere, is never touched.
TEST_F(SitePages, AStartPageThatIsThereIsLeftAsItIs) {
    const std::string own = dir.Write("index.htm", "the keeper's own");
    test::SetModified(own, 1'600'000'000);
    WriteStartPageIfMissing(test::SampleCollection(), site);
    EXPECT_EQ(test::ReadFile(own), "the keeper's own");
    EXPECT_EQ(LastModifiedSeconds(own), 1'600'000'000);

    std::filesystem::remove(own);
    // The link points at a file that does not exist. The start page writer must still treat
    // index.htm as present and not write through the link.
    std::filesystem::create_symlink(dir.Path("elsewhere.htm"), own);
    WriteStartPageIfMissing(test::SampleCollection(), site);
    // Only the link is in the folder, so no page was created at its target.
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"index.htm"});
    EXPECT_TRUE(std::filesystem::is_symlink(own));
}

TEST_F(SitePages, TheSetCountHasNoGrouping) {
    // The same model 1234 times is enough, since only the count is checked. It is written as plain
    // digits.
    WriteAllIndexPage(Models(1234, MakeModel("same")), "allindex.htm", site, host);
    EXPECT_NE(Page("allindex.htm").find("No. of Sets: 1234</p>"), std::string::npos);
}

// The all-sets index steps per model, the year index per year page.
TEST_F(SitePages, EachStageMovesItsBarAfterEachStepHalvesToEven) {
    Models eightYears;
    for (int year = 80; year < 88; ++year) eightYears.push_back(MakeModel("set-" + std::to_string(year)));
    WriteAllIndexPage(eightYears, "allindex.htm", site, host);
    WriteYearIndexPage(eightYears, site, false, host);
    // Eight models of eight years give eight steps of an eighth each: 12.5 rounds to 12, 37.5 to
    // 38, 62.5 to 62 and 87.5 to 88.
    const std::vector<int> steps = {12, 25, 38, 50, 62, 75, 88, 100};
    EXPECT_EQ(host.values,
              (std::map<ProgressBar, std::vector<int>>{{ProgressBar::Index, steps}, {ProgressBar::Pages, steps}}));
    // One event pump per step on each of the two bars gives 16.
    EXPECT_EQ(host.eventPumps, 16);
}

TEST_F(SitePages, AFailedWriteNamesThePageAndKeepsTheOldOne) {
    const ModelPtr model = MakeModel("a-89");
    test::ExpectFailedWriteKeepsOldFile(dir, "allindex.htm",
                                        [&] { WriteAllIndexPage({model}, "allindex.htm", site, host); });
    // No year or model page follows a year index that could not be written.
    test::ExpectFailedWriteKeepsOldFile(dir, "yearindex.htm", [&] { WriteYearIndexPage({model}, site, true, host); });
    test::ExpectFailedWriteKeepsOldFile(dir, "a-89.htm", [&] { WriteModelPage(*model, site); });
    test::ExpectFailedWriteKeepsOldFile(dir, "history.htm", [&] { WriteHistoryPage({{"NEW", model}}, site); });
}

}  // namespace
}  // namespace kestrum
