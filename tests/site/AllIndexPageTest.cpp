/*
 * Checks WriteAllIndexPage by writing the page into a temporary folder and reading back its bytes.
 * Each test looks at one part of the result: the line count, the set count, the escaping of names
 * and titles, the Index bar values and event pumps the host recorded, or the FileError when the
 * folder is a file.
 */
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "site/AllIndexPage.h"
#include "tests/site/SiteTestSupport.h"
#include "tests/support/RecordingStageHost.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

using test::MakeModel;

class AllIndexPage : public ::testing::Test {
protected:
    // The page goes straight into dir, because site is built with dir.Path() as its folder.
    std::string Write(const Models& models) {
        WriteAllIndexPage(models, "allindex.htm", site, host);
        return test::ReadFile(dir.Path("allindex.htm"));
    }

    test::TempDir dir;
    test::FixedLongDate date;
    test::RecordingStageHost host;
    // Members are built in the order they are declared, so dir and date must come before site,
    // which uses them.
    SiteContext site{dir.Path(), "2.00", date};
};

Models EightModels() {
    Models models;
    for (int i = 1; i <= 8; ++i) models.push_back(MakeModel("set" + std::to_string(i)));
    return models;
}

TEST_F(AllIndexPage, WithoutModelsTheTableHasNoRows) {
    const std::string page = Write({});
    // A page without models has 13 lines; each model adds 6, which gives the 13 + 6 * 8 checked
    // below.
    EXPECT_EQ(test::CountLines(page), 13);
    EXPECT_NE(page.find("No. of Sets: 0</p>"), std::string::npos);
    EXPECT_NE(page.find("Preview Image</font><br></td></tr>\r\n</tbody></table></font><br><br>\r\n"),
              std::string::npos);
    EXPECT_TRUE(host.values.empty());
}

TEST_F(AllIndexPage, MovesTheIndexBarAfterEachModelHalvesToEven) {
    const std::string page = Write(EightModels());
    EXPECT_EQ(test::CountLines(page), 13 + 6 * 8);
    // The percent of models done rounds halves to even: 1/8 is 12.5, which gives 12; 3/8 is 37.5,
    // which gives 38; 5/8 is 62.5, which gives 62.
    EXPECT_EQ(host.values[ProgressBar::Index], (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    EXPECT_EQ(host.eventPumps, 8);
}

TEST_F(AllIndexPage, SetCountHasNoGrouping) {
    Models models(1234, MakeModel("same"));
    EXPECT_NE(Write(models).find("No. of Sets: 1234</p>"), std::string::npos);
}

TEST_F(AllIndexPage, MarkupInNamesShowsAsTextAndCannotBreakLinks) {
    const std::string page = Write({MakeModel("a \"b\" #1", "<b>Castle & \"Keep\"</b>")});
    EXPECT_NE(page.find("\r\n&lt;b&gt;Castle &amp; &quot;Keep&quot;&lt;/b&gt;\r\n"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"a%20%22b%22%20%231.htm\">\r\n"), std::string::npos);
    EXPECT_NE(page.find("<img alt=\"a &quot;b&quot; #1\"\r\nsrc=\"thumbs/a%20%22b%22%20%231_th.png\""),
              std::string::npos);
}

TEST_F(AllIndexPage, NonLatin1TitlesBecomeCharacterReferences) {
    // Characters that Latin-1 holds are written as their one byte, and the others as numeric
    // character references.
    const std::string page = Write({MakeModel("1-89", "\xC5\x81\xC3\xB3" "d\xC5\xBA Castle")});
    EXPECT_NE(page.find("\r\n&#321;\xF3" "d&#378; Castle\r\n"), std::string::npos);
}


TEST_F(AllIndexPage, AFolderThatIsAFileFailsNamingThePage) {
    const std::string notAFolder = dir.Write("plain-file", "x");
    const SiteContext broken{notAFolder, "2.00", date};
    try {
        WriteAllIndexPage(EightModels(), "allindex.htm", broken, host);
        FAIL() << "the write should fail";
    } catch (const FileError& error) {
        // The error names the page's full path and not only the folder, and the plain file keeps
        // its contents.
        EXPECT_EQ(error.Path(), notAFolder + "/allindex.htm");
        EXPECT_FALSE(error.Reason().empty());
    }
    EXPECT_EQ(test::ReadFile(notAFolder), "x");
}


}  // namespace
}  // namespace kestrum
