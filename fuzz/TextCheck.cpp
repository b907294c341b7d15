/*
 * Checks the text and link functions of the pages against any input by undoing their output
 * independently: HTML references are read back into characters, and %-escapes back into bytes. The
 * results are then compared with what the input should show. CheckPageText computes ShownText once
 * and hands it to CheckShownText, then CheckHtml, then the URL checks. Each broken property stops
 * the run through Expect.
 */
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/ModelText.h"
#include "catalogue/Utf8Text.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTargets.h"
#include "site/HtmlText.h"

namespace kestrum::fuzz {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsUpperHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'F'); }
// Only meaningful for digits and upper-case A to F, which callers check first with
// IsUpperHexDigit; for example 'C' gives 12.
int HexValue(char c) { return IsAsciiDigit(c) ? c - '0' : c - 'A' + 10; }

// The characters of UTF-8 text: each byte that starts no valid sequence reads
// as U+FFFD, and so does each control character when `replaceControls`.
std::u32string Characters(std::string_view utf8, bool replaceControls) {
    std::u32string characters;
    while (!utf8.empty()) {
        const char32_t code = TakeCodePoint(utf8);
        characters += replaceControls && IsControlCharacter(code) ? kReplacementCharacter : code;
    }
    return characters;
}

// The character of the reference that starts at `pos` ("&amp;", "&#8364;"),
// whose last byte `pos` is moved to.
char32_t ReadReference(std::string_view html, std::size_t& pos) {
    const std::string_view rest = html.substr(pos);
    // Pos moves to the reference's last byte, not past it, because the caller's loop steps one
    // further; "&amp;" moves pos by 4.
    for (const auto& [entity, character] : {std::pair{"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'}})
        if (rest.starts_with(entity)) {
            pos += std::string_view(entity).size() - 1;
            return character;
        }
    Expect(rest.starts_with("&#"), "every & in page text starts a reference");
    char32_t code = 0;
    std::size_t end = 2;
    // The bound is tested after each digit, so a long run of digits fails before char32_t could
    // overflow; "&#1114112;" fails at its seventh digit.
    for (; end < rest.size() && IsAsciiDigit(rest[end]); ++end) {
        code = code * 10 + static_cast<char32_t>(rest[end] - '0');
        Expect(code <= 0x10FFFF, "no reference in page text is above U+10FFFF");
    }
    // End > 2 demands at least one digit, and end < rest.size() makes sure a byte is there to be
    // the semicolon.
    Expect(end > 2 && end < rest.size() && rest[end] == ';', "a numeric reference is decimal digits and a semicolon");
    Expect(code > 0xFF, "a Latin-1 character stands as its own byte, not as a reference");
    Expect(code < 0xD800 || code > 0xDFFF, "no reference in page text is to a surrogate");
    // For "&#8364;" the digits sit at 2 to 5, end is 6, and pos lands on the semicolon.
    pos += end;
    return code;
}

// The characters a page shows for text written into it: Latin-1 bytes and references.
std::u32string ShownByPage(std::string_view html) {
    std::u32string shown;
    for (std::size_t pos = 0; pos < html.size(); ++pos) {
        // Read as unsigned so bytes 0x80 to 0xFF become U+0080 to U+00FF rather than negative
        // values.
        const auto byte = static_cast<unsigned char>(html[pos]);
        Expect(byte != '<' && byte != '>' && byte != '"', "page text holds no raw <, > or \"");
        Expect(!IsControlCharacter(byte), "page text holds no control character but tab");
        shown += byte == '&' ? ReadReference(html, pos) : static_cast<char32_t>(byte);
    }
    return shown;
}

// The bytes a URL stands for; it may hold only letters, digits, the marks
// that are safe in a quoted attribute and in a path, and %-escapes.
std::string PercentDecoded(std::string_view url) {
    std::string bytes;
    for (std::size_t pos = 0; pos < url.size(); ++pos) {
        const char c = url[pos];
        if (c != '%') {
            // '?', '#', '&', '%' and space are not among these marks, so they can appear only as
            // %-escapes.
            Expect(IsAsciiLetterOrDigit(c) || std::string_view("-._~!$'()*+,;=:@/").find(c) != std::string_view::npos,
                   "a URL holds only letters, digits, safe marks and %-escapes");
            bytes += c;
            continue;
        }
        // Requiring pos + 2 < size keeps both digits in range, and refusing lower case gives each
        // byte one spelling; "%2F" decodes to '/'.
        Expect(pos + 2 < url.size() && IsUpperHexDigit(url[pos + 1]) && IsUpperHexDigit(url[pos + 2]),
               "every % in a URL starts two upper-case hex digits");
        bytes += static_cast<char>(HexValue(url[pos + 1]) * 16 + HexValue(url[pos + 2]));
        pos += 2;
    }
    return bytes;
}

void CheckHtml(std::string_view input, const std::string& shown) {
    // The raw input is compared with its control characters replaced, while the file name is
    // compared with shown text as is, since CheckShownText has already found no control character
    // in it.
    Expect(ShownByPage(HtmlText(input)) == Characters(input, true),
           "a page shows text as it is, unreadable bytes and control characters as U+FFFD");
    Expect(ShownByPage(HtmlFileName(input)) == Characters(shown, false),
           "a page shows a file name as ShownText gives it");
}

void CheckShownText(std::string_view input, const std::string& shown) {
    Expect(IsValidUtf8(shown), "shown text is valid UTF-8");
    // Passing shown text through ShownText again must change nothing.
    Expect(ShownText(shown) == shown, "shown text holds no control character and shows as it is");
    // Input that is not UTF-8, such as the three bytes FF FE 80, must show exactly three
    // characters.
    if (IsValidUtf8(input))
        Expect(Characters(shown, false) == Characters(input, true),
               "valid UTF-8 shows as it is but for control characters");
    else
        Expect(CharacterCount(shown) == input.size(), "text that is not UTF-8 shows one character for each byte");
}

void CheckUrls(std::string_view input) {
    Expect(PercentDecoded(UrlText(input)) == input, "a URL decodes back to the bytes it was made of");
    const std::string link = ModelPageLink(input);
    // Since the link holds no colon yet decodes to the name, a colon in the name can only appear
    // as %3A.
    Expect(link.find(':') == std::string::npos, "a link to a model page holds no colon, which would read as a scheme");
    Expect(PercentDecoded(link) == std::string(input) + ".htm", "a link to a model page decodes back to name + .htm");
}

}  // namespace

void CheckPageText(std::string_view input) {
    const std::string shown = ShownText(input);
    CheckShownText(input, shown);
    CheckHtml(input, shown);
    CheckUrls(input);
}

}  // namespace kestrum::fuzz
