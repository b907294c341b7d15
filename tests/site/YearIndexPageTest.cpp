/*
 * Tests the year index and the year pages behind it. "b-05" lands on the 2005 page, while "castle"
 * and "set-ab" have no year and go to the "unknown" page J100.htm, listed first. The tests also
 * cover an empty collection, the steps of the Pages bar, and a site folder that cannot take the
 * index.
 */
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "site/YearIndexPage.h"
#include "tests/site/SiteTestSupport.h"
#include "tests/support/RecordingStageHost.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

using test::MakeModel;

class YearIndexPage : public ::testing::Test {
protected:
    std::string Page(const std::string& name) const { return test::ReadFile(dir.Path(name)); }

    test::TempDir dir;
    test::FixedLongDate date;
    test::RecordingStageHost host;
    SiteContext site{dir.Path(), "2.00", date};
};

// Builds the exact five CRLF lines one year row takes in the index, so two rows can be searched
// for back to back to check their order.
std::string YearRowText(const std::string& pageName, const std::string& yearText, const std::string& count) {
    return "<tr><td style=\"vertical-align: middle;\"><a href=\"" + pageName + "\">\r\n" +
           "<font face=\"Arial\" size=\"3\">\r\n" + yearText + "\r\n" +
           "</font></a></td><td style=\"vertical-align: top;\">\r\n" + count + "</td></tr>\r\n";
}


TEST_F(YearIndexPage, ModelsWithoutAYearComeFirstAsUnknown) {
    WriteYearIndexPage({MakeModel("castle"), MakeModel("b-05"), MakeModel("set-ab")}, site, false, host);
    EXPECT_NE(Page("yearindex.htm").find(YearRowText("J100.htm", "unknown", "2") + YearRowText("J2005.htm", "2005", "1")),
              std::string::npos);
    const std::string unknownPage = Page("J100.htm");
    EXPECT_NE(unknownPage.find("</br><p>Year of release: unknown</p><p>No. of Sets: 2</p>\r\n"), std::string::npos);
    EXPECT_NE(unknownPage.find("<a href=\"castle.htm\">"), std::string::npos);
    EXPECT_NE(unknownPage.find("<a href=\"set-ab.htm\">"), std::string::npos);
    EXPECT_EQ(unknownPage.find("b-05"), std::string::npos);
}


TEST_F(YearIndexPage, WithoutModelsTheIndexHasNoRowsAndNoYearPages) {
    WriteYearIndexPage({}, site, true, host);
    const std::string index = Page("yearindex.htm");
    EXPECT_EQ(test::CountLines(index), 13);
    EXPECT_NE(index.find("No. of Sets: 0</p>"), std::string::npos);
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"yearindex.htm"});
    EXPECT_TRUE(host.values.empty());
}

TEST_F(YearIndexPage, MovesThePagesBarAfterEachYearPage) {
    Models models;
    for (int year = 80; year < 88; ++year) models.push_back(MakeModel("set-" + std::to_string(year)));
    WriteYearIndexPage(models, site, false, host);
    EXPECT_EQ(host.values[ProgressBar::Pages], (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    // Eight pumps, one per year page. The all-sets index is not written here, so only the Pages
    // bar moves.
    EXPECT_EQ(host.eventPumps, 8);

    // A fresh host keeps the three-year steps apart from the eight recorded above.
    test::RecordingStageHost threeYears;
    WriteYearIndexPage({MakeModel("a-80"), MakeModel("a-81"), MakeModel("a-82")}, site, false, threeYears);
    // Thirds give 33.3 and 66.7, rounded to 33 and 67.
    EXPECT_EQ(threeYears.values[ProgressBar::Pages], (std::vector<int>{33, 67, 100}));
}

TEST_F(YearIndexPage, AnUnwritableFolderFailsBeforeAnyYearPage) {
    const std::string notAFolder = dir.Write("plain-file", "x");
    // The site folder is a plain file, so the first write, of yearindex.htm inside it, fails.
    const SiteContext broken{notAFolder, "2.00", date};
    try {
        WriteYearIndexPage({MakeModel("a-89")}, broken, true, host);
        FAIL() << "the write should fail";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), notAFolder + "/yearindex.htm");
    }
    // No progress value means no year page was started before the index failed.
    EXPECT_TRUE(host.values.empty());
}

}  // namespace
}  // namespace kestrum
