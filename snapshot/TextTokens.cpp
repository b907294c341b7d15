/*
 * Splits lines into words and turns words into numbers, using views into the line instead of
 * copies. WordReader walks a view one word at a time, and SplitWords collects all of its words.
 * ParseNumber and ParseInteger accept a word only when all of it parses.
 */
#include "snapshot/TextTokens.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kestrum::snapshot {

namespace {

// The blanks are fixed here, not taken from the locale. A "\r" left by a CRLF line ending counts
// as a blank.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::string_view> WordReader::Next() {
    std::size_t start = 0;
    while (start < rest_.size() && IsBlank(rest_[start])) ++start;
    if (start == rest_.size()) {
        // With no words left, rest_ is emptied, so Rest gives empty text from then on.
        rest_ = {};
        return std::nullopt;
    }
    std::size_t end = start;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    const std::string_view word = rest_.substr(start, end - start);
    // rest_ now starts at the blank that ended the word, which Rest skips.
    rest_.remove_prefix(end);
    return word;
}

std::string_view WordReader::Rest() const {
    std::string_view rest = rest_;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    return rest;
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    WordReader reader(line);
    while (const auto word = reader.Next()) words.push_back(*word);
    return words;
}

std::optional<double> ParseNumber(std::string_view word) {
    // from_chars rejects a leading '+', which some LDraw editors write.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "1.5x" is refused because parsing stops early. "1e999" is refused as out of range, and "inf"
    // or "nan" parse but are not finite.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInteger(std::string_view word) {
    int value = 0;
    int base = 10;
    // "0x1F" gives 31. "0x" alone is too short to count as a prefix, so it stays in base 10 and
    // fails at 'x'.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps bytes above 127 out of tolower's undefined range.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace kestrum::snapshot
