#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrum {

// A model file's last-modified time as text: local time with its UTC offset,
// "YYYY-MM-DD HH:MM:SS +HH:MM". The offset makes the text name one moment,
// also in the hour that repeats when daylight saving time ends.
std::string FormatFileDate(std::int64_t secondsSinceEpoch);

// The moment a FormatFileDate text names, in whole seconds since the epoch;
// nothing when the text is not of that form.
std::optional<std::int64_t> ParseFileDate(const std::string& text);

}  // namespace kestrum
