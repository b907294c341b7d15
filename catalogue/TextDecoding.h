#pragma once

#include <string>
#include <string_view>

namespace kestrum {

bool IsValidUtf8(std::string_view bytes);

// Model files come in either encoding: bytes that are valid UTF-8 are taken as
// they are, anything else is read as Windows-1252. The result is UTF-8.
std::string DecodeModelText(std::string_view bytes);

}  // namespace kestrum
