/*
 * Reads the "0 !COLOUR" lines of an LDConfig text into a ColourTable in two passes. Each line's
 * CODE, VALUE, EDGE and ALPHA words are read straight away, and an EDGE written as a hex colour is
 * taken at once. An EDGE written as another colour's code is queued and only resolved after every
 * line is read, so a colour may name an edge colour that is defined further down.
 */
#include "snapshot/LDConfigReader.h"

#include <optional>
#include <string>
#include <vector>

#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

// Only the form #RRGGBB is accepted; the six digits go to ParseInteger behind a 0x prefix. For
// example, #05131D shifts to r 0x05, g 0x13 and b 0x1D.
std::optional<Rgb> ParseHexColour(std::string_view word) {
    if (word.size() != 7 || word.front() != '#') return std::nullopt;
    const std::optional<int> value = ParseInteger(std::string("0x") + std::string(word.substr(1)));
    if (!value) return std::nullopt;
    return Rgb{static_cast<std::uint8_t>((*value >> 16) & 0xFF), static_cast<std::uint8_t>((*value >> 8) & 0xFF),
               static_cast<std::uint8_t>(*value & 0xFF)};
}

// The word after `keyword` on the line, if the keyword is there.
std::optional<std::string_view> ValueAfter(const std::vector<std::string_view>& words, std::string_view keyword) {
    // The last word is never taken as a keyword, because no value follows it. The first match
    // wins, and words are compared after ToLower, so ALPHA and alpha both count.
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (ToLower(words[i]) == keyword) return words[i + 1];
    return std::nullopt;
}

// ALPHA from 0 (clear) to 255 (opaque); a colour without a usable one is opaque.
std::uint8_t ReadAlpha(const std::vector<std::string_view>& words) {
    const auto alphaWord = ValueAfter(words, "alpha");
    const std::optional<int> alpha = alphaWord ? ParseInteger(*alphaWord) : std::nullopt;
    // A value out of range, such as 300 or -1, falls back to opaque rather than being clamped.
    if (!alpha || *alpha < 0 || *alpha > kOpaque) return kOpaque;
    return static_cast<std::uint8_t>(*alpha);
}

// An EDGE given as another colour's code, settled once every colour is known.
struct EdgeByCode {
    int code;
    int edgeCode;
};

void ReadColourLine(const std::vector<std::string_view>& words, ColourTable& table,
                    std::vector<EdgeByCode>& edgesByCode) {
    const auto codeWord = ValueAfter(words, "code");
    const auto valueWord = ValueAfter(words, "value");
    // A line lacking CODE or VALUE, or with either one unreadable, adds nothing to the table.
    if (!codeWord || !valueWord) return;
    const std::optional<int> code = ParseInteger(*codeWord);
    const std::optional<Rgb> face = ParseHexColour(*valueWord);
    if (!code.has_value() || !face.has_value()) return;

    const auto edgeWord = ValueAfter(words, "edge");
    const std::optional<Rgb> edge = edgeWord ? ParseHexColour(*edgeWord) : std::nullopt;
    // An EDGE that is missing or is not a hex colour gets a dark grey edge for now; a code link
    // may overwrite it later.
    table.Set(code.value(), {face.value(), edge.value_or(Rgb{0x33, 0x33, 0x33}), ReadAlpha(words)});
    // An EDGE that parses as an integer is remembered as a link to that colour code.
    if (!edge && edgeWord)
        if (const std::optional<int> edgeCode = ParseInteger(*edgeWord))
            edgesByCode.push_back({code.value(), edgeCode.value()});
}

}  // namespace

ColourTable ReadLDConfig(std::string_view text) {
    ColourTable table;
    std::vector<EdgeByCode> edgesByCode;
    ForEachLine(text, [&](std::string_view line) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.size() >= 2 && words[0] == "0" && ToLower(words[1]) == "!colour")
            ReadColourLine(words, table, edgesByCode);
    });
    // A link to a code that never appears leaves the grey edge. The edge takes the other colour's
    // face colour, not its edge, while this colour keeps its own face and alpha.
    for (const EdgeByCode& link : edgesByCode) {
        const std::optional<ColourEntry> self = table.Find(link.code);
        const std::optional<ColourEntry> other = table.Find(link.edgeCode);
        if (self && other) table.Set(link.code, {self->face, other->face, self->alpha});
    }
    return table;
}

}  // namespace kestrum::snapshot
