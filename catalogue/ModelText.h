#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// How the bytes of model files and their names become text to show.

// Model files come in either encoding: bytes that are valid UTF-8 are taken as
// they are, anything else is read as Windows-1252. The result is UTF-8.
std::string DecodeModelText(std::string_view bytes);

// A value of a model record as pages and the listing show it. A file name
// keeps its own bytes in the record, since they name the file on disk; shown,
// it is decoded like the text of model files. Every control character but tab
// becomes U+FFFD, so no value can end a line or hide as an invisible byte.
std::string ShownText(std::string_view bytes);

}  // namespace kestrum
