/*
 * Tests the model page writer and the rule by which the year pages decide to rewrite a model page.
 * Sizes become rounded kilobytes, a size that is not a number stops the write before any file
 * appears, and the model file link always ends in lower-case ".mpd" under "mpd/". The freshness
 * rule is checked as a table of cases, each in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "catalogue/FileDate.h"
#include "platform/FileSystem.h"
#include "site/ModelPage.h"
#include "site/YearIndexPage.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

using test::MakeModel;
using ModelPage = test::SiteTest;

// Halves round to even. 512 bytes is 0.5 and gives 0, 1536 is 1.5 and gives 2, 2560 is 2.5 and
// gives 2, and 3584 is 3.5 and gives 4. 513 is just over a half and gives 1.
TEST(BytesToKilobytes, RoundsHalvesToTheEvenNeighbour) {
    const std::pair<long, long> rows[] = {{0, 0},    {511, 0},  {512, 0},  {513, 1},
                                          {1536, 2}, {2560, 2}, {3584, 4}, {1048576, 1024}};
    for (const auto& [bytes, kilobytes] : rows) EXPECT_EQ(BytesToKilobytes(bytes), kilobytes) << bytes;
}

TEST_F(ModelPage, ASizeThatIsNotANumberFailsWithoutWritingThePage) {
    for (const char* size : {"", "12kB", "-", "big"})
        EXPECT_THROW(WriteModelPage(*MakeModel("a", "A", "B", "", size), site), ValueError) << size;
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{});
}

TEST_F(ModelPage, TheModelFileLinkAlwaysUsesLowerCaseExtension) {
    auto upper = std::make_shared<cls_LDrawModel>(*MakeModel("6080-84"));
    upper->strMPDFile = "6080-84.MPD";
    WriteModelPage(*upper, site);
    EXPECT_TRUE(test::HasLine(Page("6080-84.htm"), "<a href=\"mpd/6080-84.mpd\" target=\"blank\">6080-84.mpd</a>"));
}

// The year pages write a model's page when it is missing or not newer, in whole
// seconds, than the model file; with model pages off they never touch one.
TEST_F(ModelPage, IsRewrittenByTheYearPagesUnlessItIsNewerThanItsModel) {
    constexpr std::int64_t kModelTime = 1772716029;
    const struct {
        const char* name;
        std::optional<std::int64_t> oldPageTime;
        bool modelPages;
        std::string modelDate;
        bool rewritten;
    } rows[] = {
        {"missing", std::nullopt, true, FormatFileDate(kModelTime), true},
        {"older", kModelTime - 1, true, FormatFileDate(kModelTime), true},
        {"same second", kModelTime, true, FormatFileDate(kModelTime), true},
        {"newer", kModelTime + 1, true, FormatFileDate(kModelTime), false},
        {"newer, model date unreadable", kModelTime + 1, true, "not a date", true},
        {"missing, model pages off", std::nullopt, false, FormatFileDate(kModelTime), false},
        {"older, model pages off", kModelTime - 100, false, FormatFileDate(kModelTime), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh folder, so a page written by one row cannot count as the old page
        // of the next.
        test::TempDir folder;
        const std::string page = folder.Path("a-89.htm");
        // Only rows with an old page time get a page beforehand; the others test a missing page.
        if (row.oldPageTime) test::SetModified(folder.Write("a-89.htm", "old page"), *row.oldPageTime);
        const Models models = {MakeModel("a-89", "A set", "Ann Builder", "", "1024", row.modelDate)};
        WriteYearIndexPage(models, SiteContext{folder.Path(), "2.00", "Verholt", date, files}, row.modelPages, host);
        if (row.rewritten) {
            EXPECT_TRUE(test::ReadFile(page).starts_with("<!DOCTYPE html"));
        } else if (row.oldPageTime) {
            EXPECT_EQ(test::ReadFile(page), "old page");
            EXPECT_EQ(LastModifiedSeconds(page), row.oldPageTime);
        } else {
            EXPECT_FALSE(std::filesystem::exists(page));
        }
    }
}

TEST_F(ModelPage, AModelPageThatCannotBeWrittenEndsTheYearPages) {
    dir.MakeDir("a-89.htm/taken");  // a folder where the page should go
    // Time zero makes the folder older than any model date, so the year pages try to rewrite it
    // and the write fails.
    test::SetModified(dir.Path("a-89.htm"), 0);
    EXPECT_THROW(WriteYearIndexPage({MakeModel("a-89")}, site, true, host), FileError);
}

}  // namespace
}  // namespace kestrum
