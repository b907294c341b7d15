/*
 * Checks the text encoders the site pages use. HtmlText escapes markup and turns UTF-8 into single
 * bytes or numeric references, UrlText percent-encodes, and ModelPageLink turns a model name into
 * its page link.
 */
#include <gtest/gtest.h>

#include "site/HtmlText.h"

namespace kestrum {
namespace {

TEST(HtmlText, PlainTextStaysAsItIs) {
    EXPECT_EQ(HtmlText("King's Castle 6080-84"), "King's Castle 6080-84");
    EXPECT_EQ(HtmlText(""), "");
}

TEST(HtmlText, MarkupCharactersBecomeEntities) {
    EXPECT_EQ(HtmlText("<b>Castle & \"Keep\"</b>"), "&lt;b&gt;Castle &amp; &quot;Keep&quot;&lt;/b&gt;");
    // Existing entities are not recognised, so their ampersand is escaped again.
    EXPECT_EQ(HtmlText("&amp;"), "&amp;amp;");
}

TEST(HtmlText, Latin1CharactersBecomeSingleBytes) {
    EXPECT_EQ(HtmlText("Caf\xC3\xA9 \xC2\xA9"), "Caf\xE9 \xA9");
}

TEST(HtmlText, OtherCharactersBecomeNumericReferences) {
    EXPECT_EQ(HtmlText("\xC5\x81\xC3\xB3" "d\xC5\xBA"), "&#321;\xF3" "d&#378;");
    EXPECT_EQ(HtmlText("\xE2\x82\xAC 5"), "&#8364; 5");
    EXPECT_EQ(HtmlText("\xF0\x9F\x98\x80"), "&#128512;");
}

TEST(HtmlText, MalformedBytesBecomeTheReplacementCharacter) {
    EXPECT_EQ(HtmlText("a\xE9z"), "a&#65533;z");
    EXPECT_EQ(HtmlText("a\xC3"), "a&#65533;");
    // A sequence cut short by a plain character gives one replacement per byte here, and the plain
    // character is kept.
    EXPECT_EQ(HtmlText("\xE2\x82x"), "&#65533;&#65533;x");
}

TEST(UrlText, LettersDigitsAndSafeMarksStay) {
    EXPECT_EQ(UrlText("6080-84_a.b~!$'()*+,;=:@/"), "6080-84_a.b~!$'()*+,;=:@/");
}

TEST(UrlText, EverythingElseIsPercentEncodedAsUtf8) {
    EXPECT_EQ(UrlText("a \"b\" #1"), "a%20%22b%22%20%231");
    EXPECT_EQ(UrlText("<x>&y?%"), "%3Cx%3E%26y%3F%25");
    EXPECT_EQ(UrlText("Caf\xC3\xA9"), "Caf%C3%A9");
}

TEST(ModelPageLink, EncodesTheNameAndAddsTheExtension) {
    EXPECT_EQ(ModelPageLink("6080-84"), "6080-84.htm");
    EXPECT_EQ(ModelPageLink("a #1"), "a%20%231.htm");
}

TEST(ModelPageLink, AColonCannotTurnTheLinkIntoAScheme) {
    // UrlText keeps ':', but here it is encoded, so the link stays a relative path instead of
    // starting with a scheme.
    EXPECT_EQ(ModelPageLink("javascript:alert(1)"), "javascript%3Aalert(1).htm");
}

}  // namespace
}  // namespace kestrum
