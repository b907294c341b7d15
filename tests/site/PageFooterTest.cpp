/*
 * Tests the one-line footer that closes every site page. It checks the fixed text with the program
 * version and build date, how a non-ASCII date is written in the pages' one-byte encoding, and
 * that the date is asked for again on each call.
 */
#include <gtest/gtest.h>

#include "site/PageFooter.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

// Counts the days, so that each reading of the date differs.
class AdvancingLongDate : public LongDate {
public:
    // The counter goes up before it is used, so the first footer shows "Day 1".
    std::string Today() override { return "Day " + std::to_string(++day_); }

private:
    int day_ = 0;
};

TEST(PageFooter, IsOneLineEndingTheDocumentWithTheCopyrightByte) {
    test::FixedLongDate date;
    EXPECT_EQ(WritePageFooter("2.00", date),
              "<p><font face=\"Arial\" size=\"1\">All pages of this site are copyright 2008-2026 by Verholt.</br>"
              "Build: Tuesday, 8 December 2026 by <a href=\"https://kestrum.example.org/\">\xA9"
              "Kestrum 2.00</a></font></p></body></html>");
}

TEST(PageFooter, TheLocaleDateIsWrittenAsLatin1) {
    test::FixedLongDate french("mardi 8 d\xC3\xA9" "cembre 2026");
    test::FixedLongDate japanese("2026\xE5\xB9\xB4");
    EXPECT_NE(WritePageFooter("2.00", french).find("Build: mardi 8 d\xE9" "cembre 2026 by"), std::string::npos);
    // As in HtmlText, characters that fit one byte become that byte and others become decimal
    // references.
    EXPECT_NE(WritePageFooter("2.00", japanese).find("Build: 2026&#24180; by"), std::string::npos);
}

TEST(PageFooter, ReadsTheDateAtEachCall) {
    AdvancingLongDate date;
    EXPECT_NE(WritePageFooter("2.00", date).find("Build: Day 1 by"), std::string::npos);
    EXPECT_NE(WritePageFooter("2.00", date).find("Build: Day 2 by"), std::string::npos);
}

}  // namespace
}  // namespace kestrum
