#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "catalogue/FileDate.h"
#include "catalogue/ModelScan.h"
#include "listing/Listing.h"
#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
#include "site/HtmlText.h"
#include "site/PagePieces.h"
#include "site/YearIndexPage.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

using Escaping = test::SiteTest;

// One model whose every value would break the markup, and whose title is not
// Latin-1, shown on every page that names it.
TEST_F(Escaping, ValuesFromModelsShowAsTextAndCannotBreakLinks) {
    const ModelPtr model = test::MakeModel("a \"b\" #1",
                                           "<b>\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA & \"Keep\"</b>",
                                           "Tom & <i>Jerry</i>", "<p>&1");
    WriteAllIndexPage({model}, "allindex.htm", site, host);
    WriteYearIndexPage({model}, site, true, host);
    WriteHistoryPage({{"NEW", model}}, site);

    const std::string title =
        "&lt;b&gt;&#321;\xF3"
        "d&#378; &amp; &quot;Keep&quot;&lt;/b&gt;";
    const std::string name = "a &quot;b&quot; #1";
    const std::string url = "a%20%22b%22%20%231";
    const std::string modelPage = "a \"b\" #1.htm";
    Rows rows;
    for (const std::string list : {"allindex.htm", "J100.htm"}) {
        rows.insert(rows.end(),
                    {{list, title},
                     {list, "<tr><td style=\"vertical-align: middle;\"><a href=\"" + url + ".htm\">"},
                     {list, "<img alt=\"" + name + "\""},
                     {list, "src=\"thumbs/" + url + "_th.png\" style=\"width: 80px; height: 60px;\"><br></td></tr>"}});
    }
    rows.insert(rows.end(),
                {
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

// True when the page holds a control character other than tab and its CR LF
// line ends; the pages are Latin-1, where the bytes 0x80 to 0x9F are controls.
bool HoldsControlCharacter(const std::string& page) {
    for (std::size_t i = 0; i < page.size(); ++i) {
        const auto byte = static_cast<unsigned char>(page[i]);
        if (byte == '\r' && i + 1 < page.size() && page[i + 1] == '\n') {
            ++i;
            continue;
        }
        if ((byte < 0x20 && byte != '\t') || (byte >= 0x7F && byte <= 0x9F)) return true;
    }
    return false;
}

// Model files named in either encoding, and one whose name holds control
// characters, from the scan to the pages and the listing: each name is shown
// decoded like the text of model files, and linked by its own bytes.
TEST_F(Escaping, FileNamesShowDecodedAndLinkByTheirOwnBytes) {
    const std::string latin1 = "caf\xE9-07", utf8 = "caf\xC3\xA9-07", controls = "a\tb\x1B\nc\x81-09";
    const std::string content = "0 FILE main.ldr\n0 Caf\xE9 Corner\n";
    const std::int64_t modified = 1700000000;
    test::TempDir models;
    for (const std::string& name : {latin1, utf8, controls})
        test::SetModified(models.Write(name + ".mpd", content), modified);

    const Models scanned = ScanModels(models.Path()).models;
    ASSERT_EQ(scanned.size(), 3u);
    WriteAllIndexPage(scanned, "allindex.htm", site, host);
    WriteYearIndexPage(scanned, site, true, host);
    WriteHistoryPage({{"NEW", scanned[0]}, {"NEW", scanned[1]}, {"UPDATE", scanned[2]}}, site);
    WriteListing(scanned, dir.Path(), files, host);

    const std::string listingTail = "\"Caf\xC3\xA9 Corner\",\"\",\"\",\"" + FormatFileDate(modified) + "\",";
    const std::string size = "\"" + std::to_string(content.size()) + "\",\"\"";
    const std::string shownControls = "a\tb&#65533;&#65533;c&#65533;-09";
    const std::string listedControls =
        "a\tb\xEF\xBF\xBD\xEF\xBF\xBD"
        "c\xEF\xBF\xBD-09";
    const struct {
        std::string page, line;
    } rows[] = {
        {"J2007.htm", "Caf\xE9 Corner"},
        {"J2007.htm", "<tr><td style=\"vertical-align: middle;\"><a href=\"caf%C3%A9-07.htm\">"},
        {"J2007.htm", "<tr><td style=\"vertical-align: middle;\"><a href=\"caf%E9-07.htm\">"},
        {"J2007.htm", "<img alt=\"caf\xE9-07\""},
        {"J2007.htm", "src=\"thumbs/caf%E9-07_th.png\" style=\"width: 80px; height: 60px;\"><br></td></tr>"},
        {"allindex.htm", "<tr><td style=\"vertical-align: middle;\"><a href=\"a%09b%1B%0Ac%81-09.htm\">"},
        {"allindex.htm", "<img alt=\"" + shownControls + "\""},
        {"allindex.htm", "src=\"thumbs/caf%C3%A9-07_th.png\" style=\"width: 80px; height: 60px;\"><br></td></tr>"},
        {latin1 + ".htm",
         "</a></p><p><img alt=\"caf\xE9-07\" src=\"picture/caf%E9-07.png\" "
         "style=\"border: 0px solid ; width: 320px; height: 240px;\"></p>"},
        {latin1 + ".htm", "<a href=\"mpd/caf%E9-07.mpd\" target=\"blank\">caf\xE9-07.mpd</a>"},
        {utf8 + ".htm", "<a href=\"mpd/caf%C3%A9-07.mpd\" target=\"blank\">caf\xE9-07.mpd</a>"},
        {controls + ".htm", "<a href=\"mpd/a%09b%1B%0Ac%81-09.mpd\" target=\"blank\">" + shownControls + ".mpd</a>"},
        {"history.htm", "<a href=\"a%09b%1B%0Ac%81-09.htm\">" + shownControls + "</a></td></tr>"},
        {"history.htm", "<a href=\"caf%E9-07.htm\">caf\xE9-07</a></td></tr>"},
        {"MPDListing.csv", "\"" + listedControls + "\"," + listingTail + "\"" + listedControls + ".mpd\"," + size},
        {"MPDListing.csv", "\"caf\xC3\xA9-07\"," + listingTail + "\"caf\xC3\xA9-07.mpd\"," + size},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page + ": " + row.line);
        EXPECT_TRUE(test::HasLine(Page(row.page), row.line));
    }
    EXPECT_EQ(test::CountLines(Page("MPDListing.csv")), 4);
    for (const std::string& name : test::FileNamesIn(dir.Path())) {
        if (name == "MPDListing.csv") continue;
        EXPECT_FALSE(HoldsControlCharacter(Page(name))) << name;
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
        // A reference to a control character would still be one in the page; a tab is white space.
        {"a\tb", "a\tb"},
        {std::string("a\x00\x01\r\nb\x7F", 7), "a&#65533;&#65533;&#65533;&#65533;b&#65533;"},
        {"\xC2\x80\xC2\x9F\xC2\xA0", "&#65533;&#65533;\xA0"},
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

// The keeper's name is escaped as the pages' other values are, in the title and the footer alike.
TEST(PageHead, TheOwnerIsEscapedInTheTitleAndTheFooter) {
    test::FixedLongDate date;
    RunJournal journal;
    const RunChoices choices;
    OutputFiles files(journal, choices);
    const SiteContext site{"", "2.00",
                           "Ann & Bo <\"Builders\"> R\xC3\xB6"
                           "der",
                           date, files};
    PageText page;
    PageHead(page, site);
    PageFooter(page, site);
    const std::string shown =
        "Ann &amp; Bo &lt;&quot;Builders&quot;&gt; R\xF6"
        "der";
    EXPECT_TRUE(test::HasLine(page.Bytes(), "<title>OMR by " + shown + "</title>"));
    EXPECT_NE(page.Bytes().find("All pages of this site are copyright by " + shown + ".</br>Build: "),
              std::string::npos);
    EXPECT_EQ(page.Bytes().find("href"), std::string::npos) << "no link to a made-up home page";
}

// The one date object gives another text before each call, so a date kept from
// an earlier page would show.
TEST(PageFooter, ReadsTheLocaleDateAtEachCallAndWritesItAsLatin1) {
    const Rows rows = {
        {"Day 1", "Day 1"},
        {"mardi 8 d\xC3\xA9"
         "cembre 2026",
         "mardi 8 d\xE9"
         "cembre 2026"},
        {"2026\xE5\xB9\xB4", "2026&#24180;"},
    };
    test::FixedLongDate date;
    RunJournal journal;
    const RunChoices choices;
    OutputFiles files(journal, choices);
    const SiteContext site{"", "2.00", "Verholt", date, files};
    for (const auto& [today, written] : rows) {
        date = test::FixedLongDate(today);
        EXPECT_NE(WritePageFooter(site).find("Build: " + written + " by"), std::string::npos) << today;
    }
}

}  // namespace
}  // namespace kestrum
