/*
 * Tests the history page writer by writing history.htm into a temporary folder with a fixed date
 * and reading it back. It runs once with no changes and once with one change whose model name
 * holds markup characters.
 */
#include <gtest/gtest.h>

#include "site/HistoryPage.h"
#include "tests/site/SiteTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

using test::MakeModel;

class HistoryPage : public ::testing::Test {
protected:
    std::string Write(const Changes& changes) {
        WriteHistoryPage(changes, site);
        return test::ReadFile(dir.Path("history.htm"));
    }

    test::TempDir dir;
    test::FixedLongDate date;
    SiteContext site{dir.Path(), "2.00", date};
};

TEST_F(HistoryPage, WithoutChangesTheTableHasOnlyItsHeader) {
    const std::string page = Write({});
    // Eleven lines are the page with no change rows. Each change adds four, as SiteGoldenTest
    // counts.
    EXPECT_EQ(test::CountLines(page), 11);
    EXPECT_NE(page.find("set </font><br></td></tr>\r\n</tbody></table></font></br></br>\r\n"
                        "<a href=\"javascript:history.back()\">Back</a>\r\n"),
              std::string::npos);
}


TEST_F(HistoryPage, FileNamesAreEscapedInTheLinkAndItsText) {
    const std::string page = Write({{"NEW", MakeModel("<a> & \"b\"")}});
    EXPECT_NE(page.find("<a href=\"%3Ca%3E%20%26%20%22b%22.htm\">&lt;a&gt; &amp; &quot;b&quot;</a></td></tr>\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kestrum
