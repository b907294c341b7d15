#include "catalogue/HeaderReader.h"

#include "catalogue/LineReader.h"
#include "catalogue/ModelText.h"
#include "catalogue/Utf8Text.h"

namespace kestrum {

namespace {

enum Field : unsigned { kTitle = 1, kAuthor = 2, kPeeron = 4, kAllFields = kTitle | kAuthor | kPeeron };

// A UTF-8 byte order mark announces the encoding; it is not the line's first character.
void DropByteOrderMark(std::string& firstLine) {
    if (firstLine.starts_with("\xEF\xBB\xBF")) firstLine.erase(0, 3);
}

// The prefix and word tests compare ASCII literals, which no byte of a
// Windows-1252 or multi-byte UTF-8 character can equal, so they run on the raw
// bytes; only a matched line is decoded.
std::string TitleFromLine(const std::string& line) {
    return std::string(DropFirstCharacters(TrimBlanks(DecodeModelText(line)), 2));
}

std::string AuthorFromLine(const std::string& line) {
    return std::string(TrimBlanks(DropFirstCharacters(DecodeModelText(line), 10)));
}

std::string PeeronFromLine(const std::string& line) {
    const std::string text = DecodeModelText(line);
    const std::size_t colon = text.find(':');
    const std::string_view afterColon =
        colon == std::string::npos ? std::string_view(text) : std::string_view(text).substr(colon + 1);
    return std::string(TrimBlanks(DropFirstCharacters(afterColon, 1)));
}

// Reads the header block once for the wanted fields and stops as soon as they
// are all found. Each field's rule looks at its own lines only, so reading one
// field alone gives the same value as reading it together with the others.
ModelHeader ReadFields(LineReader& lines, unsigned wanted) {
    ModelHeader header;
    std::string line;
    line.reserve(256);
    bool titleLineNext = false;
    bool firstLine = true;
    while ((wanted != 0 || titleLineNext) && lines.NextLine(line)) {
        if (firstLine) DropByteOrderMark(line);
        firstLine = false;
        if (titleLineNext) {
            header.title = TitleFromLine(line);
            titleLineNext = false;
        }
        if (IsHeaderEnd(line)) break;
        if ((wanted & kTitle) && StartsWithIgnoringCase(line, "0 FILE")) {
            titleLineNext = true;
            wanted &= ~kTitle;
        }
        if ((wanted & kAuthor) && StartsWithIgnoringCase(line, "0 AUTHOR:")) {
            header.author = AuthorFromLine(line);
            wanted &= ~kAuthor;
        }
        if ((wanted & kPeeron) && ContainsIgnoringCase(line, "PEERON")) {
            header.peeron = PeeronFromLine(line);
            wanted &= ~kPeeron;
        }
    }
    return header;
}

ModelHeader ReadFields(const std::string& path, unsigned wanted) {
    LineReader lines(path);
    return ReadFields(lines, wanted);
}

}  // namespace

bool IsHeaderEnd(std::string_view line) { return line.empty() || line.front() != '0'; }

std::string ReadModelName(const std::string& path) { return ReadFields(path, kTitle).title; }

std::string ReadAuthor(const std::string& path) { return ReadFields(path, kAuthor).author; }

std::string ReadPeeron(const std::string& path) { return ReadFields(path, kPeeron).peeron; }

ModelHeader ReadModelHeader(const std::string& path) { return ReadFields(path, kAllFields); }

ModelHeader ReadModelHeader(LineReader& lines) { return ReadFields(lines, kAllFields); }

}  // namespace kestrum
