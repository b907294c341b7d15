#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum::snapshot {

// The blank- or tab-separated words of one line.
std::vector<std::string_view> SplitWords(std::string_view line);

// A finite decimal number; infinities and NaN are refused like any other non-number.
std::optional<double> ParseNumber(std::string_view word);
std::optional<int> ParseInteger(std::string_view word);

std::string ToLower(std::string_view text);

}  // namespace kestrum::snapshot
