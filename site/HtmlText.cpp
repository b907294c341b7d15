/*
 * Turns UTF-8 text into ISO-8859-1 page bytes and builds percent-encoded URL values. HtmlText
 * copies runs of harmless ASCII as they are, then decodes the next character with TakeCodePoint
 * and hands it to AppendHtmlCharacter, which picks an entity, a single Latin-1 byte or a numeric
 * reference. PercentEncode works byte by byte, so a URL value keeps the file name's own bytes.
 */
#include "site/HtmlText.h"

#include "catalogue/ModelText.h"
#include "catalogue/Utf8Text.h"

namespace kestrum {

namespace {

bool IsPlainAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above start multi-byte sequences, and the four markup characters need
    // entities, so both leave the plain run for AppendHtmlCharacter.
    return byte < 0x80 && !IsControlCharacter(byte) && std::string_view("&<>\"").find(c) == std::string_view::npos;
}

// The length of the leading run of ASCII characters that need neither entity nor replacement.
std::size_t PlainAsciiRun(std::string_view text) {
    std::size_t run = 0;
    while (run < text.size() && IsPlainAscii(text[run])) ++run;
    return run;
}

void AppendHtmlCharacter(std::string& out, char32_t code) {
    // The control character is replaced before the switch, so its substitute takes the same path:
    // U+FFFD is above 0xFF and becomes a numeric reference.
    if (IsControlCharacter(code)) code = kReplacementCharacter;
    switch (code) {
        case '&': out += "&amp;"; return;
        case '<': out += "&lt;"; return;
        case '>': out += "&gt;"; return;
        case '"': out += "&quot;"; return;
        default: break;
    }
    // Code points up to 0xFF are Latin-1 and so equal the page's own byte: U+00E9 is appended as
    // the byte 0xE9.
    if (code <= 0xFF) {
        out += static_cast<char>(code);
        return;
    }
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(code));
    out += ';';
}

bool StaysInUrl(unsigned char byte, bool keepColon) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) return true;
    if (byte == ':') return keepColon;
    return std::string_view("-._~!$'()*+,;=@/").find(static_cast<char>(byte)) != std::string_view::npos;
}

std::string PercentEncode(std::string_view bytes, bool keepColon) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (StaysInUrl(byte, keepColon)) {
            out += c;
        } else {
            out += '%';
            // High nibble, then low nibble: a space (0x20) becomes "%20", and the byte 0xE9
            // becomes "%E9".
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
    return out;
}

}  // namespace

std::string HtmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        // Most text is plain ASCII, copied a run at a time.
        const std::size_t run = PlainAsciiRun(utf8);
        out.append(utf8.substr(0, run));
        utf8.remove_prefix(run);
        if (!utf8.empty()) AppendHtmlCharacter(out, TakeCodePoint(utf8));
    }
    return out;
}

std::string HtmlFileName(std::string_view name) { return HtmlText(ShownText(name)); }

std::string UrlText(std::string_view bytes) { return PercentEncode(bytes, true); }

std::string ModelPageLink(std::string_view modelFileName) { return PercentEncode(modelFileName, false) + ".htm"; }

}  // namespace kestrum
