#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrum {

// Text kept in files of one entry per line, with fields apart by tabs: a file
// name carries any byte but "/" and NUL, and a backslash, tab, line feed or
// carriage return in it would break the line, so those four are escaped
// ("\\", "\t", "\n", "\r").
std::string EscapedText(std::string_view text);

// The text again, or nothing when `escaped` holds a backslash that escapes nothing.
std::optional<std::string> UnescapedText(std::string_view escaped);

}  // namespace kestrum
