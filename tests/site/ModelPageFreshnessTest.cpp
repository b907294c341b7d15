/*
 * Checks when writing the year pages also writes a model's page. A page that is missing, older
 * than its model file or from the same second is written again, a newer one is left alone, and
 * with model pages off none is written or touched. Each test puts an old page of model "a-89" in a
 * temporary folder with a set modification time, runs WriteYearIndexPage on that one model, and
 * checks the page's content and time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/FileDate.h"
#include "platform/FileSystem.h"
#include "site/YearIndexPage.h"
#include "tests/site/SiteTestSupport.h"
#include "tests/support/RecordingStageHost.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

// The model file was last changed at this moment.
constexpr std::int64_t kModelTime = 1772716029;

class ModelPageFreshness : public ::testing::Test {
protected:
    // A page of model "a-89" left by an earlier run, last changed at `pageTime`.
    std::string OldPage(std::int64_t pageTime) {
        const std::string path = dir.Write("a-89.htm", "old page");
        test::SetModified(path, pageTime);
        return path;
    }

    // The model date defaults to kModelTime in the catalogue's format, so the page times below
    // fall one second either side of it or on it.
    void Run(bool modelPages, const std::string& modelDate = FormatFileDate(kModelTime)) {
        const Models models = {test::MakeModel("a-89", "A set", "Ann Builder", "", "1024", modelDate)};
        WriteYearIndexPage(models, site, modelPages, host);
    }

    std::string ModelPage() const { return test::ReadFile(dir.Path("a-89.htm")); }

    test::TempDir dir;
    test::FixedLongDate date;
    test::RecordingStageHost host;
    SiteContext site{dir.Path(), "2.00", date};
};

TEST_F(ModelPageFreshness, AMissingPageIsWritten) {
    Run(true);
    EXPECT_TRUE(ModelPage().starts_with("<!DOCTYPE html"));
}

TEST_F(ModelPageFreshness, APageOlderThanItsModelIsRewritten) {
    OldPage(kModelTime - 1);
    Run(true);
    EXPECT_TRUE(ModelPage().starts_with("<!DOCTYPE html"));
}

TEST_F(ModelPageFreshness, APageOfTheSameSecondIsRewritten) {
    OldPage(kModelTime);
    Run(true);
    EXPECT_TRUE(ModelPage().starts_with("<!DOCTYPE html"));
}

TEST_F(ModelPageFreshness, APageNewerThanItsModelIsLeftAlone) {
    const std::string path = OldPage(kModelTime + 1);
    Run(true);
    EXPECT_EQ(ModelPage(), "old page");
    // Checking the time as well as the content shows the page was not even rewritten with the same
    // bytes.
    EXPECT_EQ(LastModifiedSeconds(path), kModelTime + 1);
}

TEST_F(ModelPageFreshness, AModelDateThatCannotBeReadRewritesThePage) {
    OldPage(kModelTime + 1);
    Run(true, "not a date");
    EXPECT_TRUE(ModelPage().starts_with("<!DOCTYPE html"));
}

TEST_F(ModelPageFreshness, WithModelPagesOffNoPageIsWrittenOrTouched) {
    Run(false);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("a-89.htm")));

    const std::string path = OldPage(kModelTime - 100);
    Run(false);
    EXPECT_EQ(ModelPage(), "old page");
    EXPECT_EQ(LastModifiedSeconds(path), kModelTime - 100);
}

TEST_F(ModelPageFreshness, AFailedModelPageLeavesTheYearPageAsItWas) {
    dir.Write("J1989.htm", "old year page");
    // A folder where the model page should go makes its write fail.
    dir.MakeDir("a-89.htm/taken");
    // The new folder would otherwise be newer than the model and be left alone. Made older, it is
    // chosen for rewriting, so the write is tried and fails.
    test::SetModified(dir.Path("a-89.htm"), kModelTime - 1);
    try {
        Run(true);
        FAIL() << "the write should fail";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), dir.Path("a-89.htm"));
    }
    EXPECT_EQ(test::ReadFile(dir.Path("J1989.htm")), "old year page");
    // The year index was written before the failure, the old year page stays, and no other file is
    // left in the folder.
    EXPECT_EQ(test::FileNamesIn(dir.Path()), (std::vector<std::string>{"J1989.htm", "a-89.htm", "yearindex.htm"}));
}

}  // namespace
}  // namespace kestrum
