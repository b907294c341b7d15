#pragma once

#include "catalogue/LineReader.h"

#include <string>
#include <string_view>

namespace kestrum {

// The three values a model file's header lines give.
struct ModelHeader {
    std::string title;
    std::string author;
    std::string peeron;
};

// The header block is the run of lines at the start of a model file that begin
// with "0"; the first line that does not (an empty one too) ends it.
bool IsHeaderEnd(std::string_view line);

// Each reader opens the file, reads no further than it must and returns the
// value as UTF-8 text, or empty text when the header block lacks its line.
// All throw FileError when the file cannot be opened or read.

// The line after the first header line starting "0 FILE" (any case), whatever
// it holds, trimmed of spaces, less its first two characters.
std::string ReadModelName(const std::string& path);

// The first header line starting "0 AUTHOR:" (any case), less its first ten
// characters, trimmed of spaces.
std::string ReadAuthor(const std::string& path);

// The first header line containing "PEERON" (any case): what follows its first
// colon and the one character after that, trimmed of spaces. Without a colon,
// only the line's first character is dropped.
std::string ReadPeeron(const std::string& path);

// All three in one pass over the file, equal to what the three readers give.
ModelHeader ReadModelHeader(const std::string& path);

// The same from a file that `lines` has not read from yet.
ModelHeader ReadModelHeader(LineReader& lines);

}  // namespace kestrum
