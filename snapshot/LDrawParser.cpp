#include "snapshot/LDrawParser.h"

#include <optional>
#include <vector>

#include "snapshot/ReferenceName.h"
#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

using Words = std::vector<std::string_view>;

// Numbers at words[first] .. words[first + count - 1], or nothing if any is not a number.
std::optional<std::vector<double>> Numbers(const Words& words, std::size_t first, std::size_t count) {
    if (words.size() < first + count) return std::nullopt;
    std::vector<double> values;
    for (std::size_t i = first; i < first + count; ++i) {
        const std::optional<double> value = ParseNumber(words[i]);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

Vec3 PointAt(const std::vector<double>& values, std::size_t first) {
    return {values[first], values[first + 1], values[first + 2]};
}

// A file name may contain blanks, so it is the rest of the line from its first word on.
std::string_view RestOfLine(std::string_view line, std::string_view firstWord) {
    std::string_view rest = line.substr(static_cast<std::size_t>(firstWord.data() - line.data()));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
    return rest;
}

void ReadReference(std::string_view line, const Words& words, int colour, PartGeometry& part) {
    const auto values = Numbers(words, 2, 12);
    if (!values || words.size() < 15) return;
    Reference reference;
    reference.colour = colour;
    reference.placement.offset = PointAt(*values, 0);
    for (std::size_t i = 0; i < 9; ++i) reference.placement.linear.m[i] = (*values)[3 + i];
    reference.writtenName = std::string(RestOfLine(line, words[14]));
    reference.normalisedName = NormaliseReference(reference.writtenName);
    part.references.push_back(std::move(reference));
}

void ReadLine(std::string_view line, PartGeometry& part) {
    const Words words = SplitWords(line);
    if (words.size() < 2) return;
    const std::optional<int> type = ParseInteger(words[0]);
    const std::optional<int> colour = ParseInteger(words[1]);
    if (!type || !colour) return;
    switch (*type) {
    case 1:
        ReadReference(line, words, *colour, part);
        break;
    case 2:
        if (const auto v = Numbers(words, 2, 6)) part.lines.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3)});
        break;
    case 3:
        if (const auto v = Numbers(words, 2, 9))
            part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6)});
        break;
    case 4:
        if (const auto v = Numbers(words, 2, 12)) {
            part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6)});
            part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 6), PointAt(*v, 9)});
        }
        break;
    case 5:
        if (const auto v = Numbers(words, 2, 12))
            part.optionalLines.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6), PointAt(*v, 9)});
        break;
    default:
        break;
    }
}

}  // namespace

PartGeometry ParseLDraw(std::string_view text) {
    PartGeometry part;
    ForEachLine(text, [&part](std::string_view line) { ReadLine(line, part); });
    return part;
}

}  // namespace kestrum::snapshot
