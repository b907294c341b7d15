#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
#include "site/HtmlText.h"
#include "site/PageFooter.h"
#include "site/YearIndexPage.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

using Escaping = test::SiteTest;

// One model whose every value would break the markup, and whose title is not
// Latin-1, shown on every page that names it.
TEST_F(Escaping, ValuesFromModelsShowAsTextAndCannotBreakLinks) {
    const ModelPtr model = test::MakeModel("a \"b\" #1", "<b>\xC5\x81\xC3\xB3" "d\xC5\xBA & \"Keep\"</b>",
                                           "Tom & <i>Jerry</i>", "<p>&1");
    WriteAllIndexPage({model}, "allindex.htm", site, host);
    WriteYearIndexPage({model}, site, true, host);
    WriteHistoryPage({{"NEW", model}}, site);

    const std::string title = "&lt;b&gt;&#321;\xF3" "d&#378; &amp; &quot;Keep&quot;&lt;/b&gt;";
    const std::string name = "a &quot;b&quot; #1";
    const std::string url = "a%20%22b%22%20%231";
    const std::string modelPage = "a \"b\" #1.htm";
    Rows rows;
    for (const std::string list : {"allindex.htm", "J100.htm"}) {
        rows.insert(rows.end(), {{list, title},
                                 {list, "<tr><td style=\"vertical-align: middle;\"><a href=\"" + url + ".htm\">"},
                                 {list, "<img alt=\"" + name + "\""},
                                 {list, "src=\"thumbs/" + url + "_th.png\" style=\"width: 80px; height: 60px;\"><br></td></tr>"}});
    }
    rows.insert(rows.end(), {
        {modelPage, title},
        {modelPage, "Tom &amp; &lt;i&gt;Jerry&lt;/i&gt;"},
        {modelPage, "&lt;p&gt;&amp;1"},
        {modelPage, "<a href=\"http://www.peeron.com/inv/sets/%3Cp%3E%261\"target=\"blank\">"},
        {modelPage, "<a href=\"https://brickset.com/search.aspx?Set=%3Cp%3E%261\"target=\"blank\">"},
        {modelPage, "</a></p><p><img alt=\"" + name + "\" src=\"picture/" + url +
                        ".png\" style=\"border: 0px solid ; width: 320px; height: 240px;\"></p>"},
        {modelPage, "<a href=\"mpd/" + url + ".mpd\" target=\"blank\">" + name + ".mpd</a>"},
        {"history.htm", "<a href=\"" + url + ".htm\">" + name + "</a></td></tr>"},
    });
    for (const auto& [page, line] : rows) {
        SCOPED_TRACE(page + ": " + line);
        EXPECT_TRUE(test::HasLine(Page(page), line));
    }
}

TEST(HtmlText, EscapesMarkupAndWritesLatin1BytesOrCharacterReferences) {
    const Rows rows = {
        {"", ""},
        {"&amp;", "&amp;amp;"},
        {"Caf\xC3\xA9 \xC2\xA9", "Caf\xE9 \xA9"},
        {"\xE2\x82\xAC 5", "&#8364; 5"},
        {"\xF0\x9F\x98\x80", "&#128512;"},
        // Bytes that are not UTF-8 become the replacement character.
        {"a\xE9z", "a&#65533;z"},
        {"a\xC3", "a&#65533;"},
        {"\xE2\x82x", "&#65533;&#65533;x"},
        // So do overlong forms (one would hide a NUL), surrogates and code points beyond U+10FFFF.
        {"a\xC0\x80z", "a&#65533;&#65533;z"},
        {"\xED\xA0\x80", "&#65533;&#65533;&#65533;"},
        {"\xF4\x90\x80\x80", "&#65533;&#65533;&#65533;&#65533;"},
    };
    for (const auto& [text, expected] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HtmlText(text), expected);
    }
}

TEST(UrlText, PercentEncodesUtf8BytesButLettersDigitsAndSafeMarks) {
    EXPECT_EQ(UrlText("6080-84_a.b~!$'()*+,;=:@/"), "6080-84_a.b~!$'()*+,;=:@/");
    EXPECT_EQ(UrlText("<x>&y?%"), "%3Cx%3E%26y%3F%25");
    EXPECT_EQ(UrlText("Caf\xC3\xA9"), "Caf%C3%A9");
    // At the start of a relative link a colon would read as a scheme.
    EXPECT_EQ(ModelPageLink("javascript:alert(1)"), "javascript%3Aalert(1).htm");
}

// The one date object gives another text before each call, so a date kept from
// an earlier page would show.
TEST(PageFooter, ReadsTheLocaleDateAtEachCallAndWritesItAsLatin1) {
    const Rows rows = {
        {"Day 1", "Day 1"},
        {"mardi 8 d\xC3\xA9" "cembre 2026", "mardi 8 d\xE9" "cembre 2026"},
        {"2026\xE5\xB9\xB4", "2026&#24180;"},
    };
    test::FixedLongDate date;
    for (const auto& [today, written] : rows) {
        date = test::FixedLongDate(today);
        EXPECT_NE(WritePageFooter("2.00", date).find("Build: " + written + " by"), std::string::npos) << today;
    }
}

}  // namespace
}  // namespace kestrum
