#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum::snapshot {

// Calls `onLine` with each line of the text, without its "\n"; a "\r" before it stays, as
// SplitWords takes it for a blank. A last line without "\n" counts, an empty text has none.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        onLine(text.substr(start, end - start));
        start = end + 1;
    }
}

// Reads the blank- or tab-separated words of one line one after another, without copying them:
// the parts of a model run to hundreds of thousands of lines.
class WordReader {
public:
    explicit WordReader(std::string_view line) : rest_(line) {}

    // The next word, or nothing past the last one.
    std::optional<std::string_view> Next();
    // What follows the words read so far, from the next word on, blanks at its end dropped.
    std::string_view Rest() const;

private:
    std::string_view rest_;
};

// The blank- or tab-separated words of one line.
std::vector<std::string_view> SplitWords(std::string_view line);

// A finite decimal number; infinities and NaN are refused like any other non-number.
std::optional<double> ParseNumber(std::string_view word);
std::optional<int> ParseInteger(std::string_view word);

std::string ToLower(std::string_view text);

}  // namespace kestrum::snapshot
