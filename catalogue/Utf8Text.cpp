/*
 * Works on UTF-8 text one character at a time, where a character is one valid sequence or else one
 * stray byte. ShapeOf and Utf8SequenceLength decide where a sequence ends; TakeCodePoint,
 * IsValidUtf8 and the counting and dropping functions all step through text with that length, and
 * the case tests fold ASCII letters only.
 */
#include "catalogue/Utf8Text.h"

#include <algorithm>

namespace kestrum {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes a character may occupy after the lead byte, and the narrower range
// its second byte must fall in (which rules out overlong forms, surrogates and
// code points beyond U+10FFFF).
struct SequenceShape {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

SequenceShape ShapeOf(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    // E0 needs a second byte of A0 or more to rule out overlong forms; ED stops at 9F, since ED A0
    // and up would encode surrogates D800 to DFFF.
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    // Left here: continuation bytes 0x80 to 0xBF, leads 0xC0 and 0xC1, which could only encode
    // overlong forms, and 0xF5 to 0xFF.
    return {0, 0, 0};
}

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    const std::size_t length = Utf8SequenceLength(text, pos);
    // An invalid byte counts as one character, so stepping always advances.
    return length == 0 ? 1 : length;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(char a, char b) { return FoldAscii(a) == FoldAscii(b); }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    // text must hold a byte at pos; the calls in this file step only while pos is below its size.
    const SequenceShape shape = ShapeOf(static_cast<unsigned char>(text[pos]));
    if (shape.length <= 1) return shape.length;
    // A sequence cut off by the end of text is invalid, before any of its missing bytes are read.
    if (text.size() - pos < shape.length) return 0;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < shape.secondLow || second > shape.secondHigh) return 0;
    for (std::size_t i = 2; i < shape.length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
    return shape.length;
}

char32_t TakeCodePoint(std::string_view& text) {
    // text must not be empty.
    const std::size_t length = Utf8SequenceLength(text, 0);
    if (length == 0) {
        text.remove_prefix(1);
        return kReplacementCharacter;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte keeps 7, 5, 4 or 3 bits of the code point; each further byte 6.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    text.remove_prefix(length);
    return code;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // 0x20AC gives E2 82 AC: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
    return count;
}

std::string_view DropFirstCharacters(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (; count > 0 && pos < text.size(); --count) pos += CharacterLength(text, pos);
    return text.substr(pos);
}

std::string_view DropLastCharacters(std::string_view text, std::size_t count) {
    // Two passes: the total is counted first, then the first total - count characters are walked.
    // "town-1.mpd" with count 4 keeps six characters, "town-1".
    const std::size_t total = CharacterCount(text);
    if (total <= count) return {};
    std::size_t pos = 0;
    for (std::size_t kept = total - count; kept > 0; --kept) pos += CharacterLength(text, pos);
    return text.substr(0, pos);
}

bool IsControlCharacter(char32_t code) { return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F); }

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot fail once a non-space was found.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view literal) {
    // FoldAscii maps only a to z, so bytes at 0x80 and above must match exactly.
    return text.size() >= literal.size() && std::equal(literal.begin(), literal.end(), text.begin(), EqualIgnoringCase);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view literal) {
    return text.size() >= literal.size() && StartsWithIgnoringCase(text.substr(text.size() - literal.size()), literal);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view literal) {
    return text.size() == literal.size() && StartsWithIgnoringCase(text, literal);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view literal) {
    return std::search(text.begin(), text.end(), literal.begin(), literal.end(), EqualIgnoringCase) != text.end();
}

}  // namespace kestrum
