#include "snapshot/LDrawParser.h"

#include <array>
#include <optional>

#include "snapshot/ReferenceName.h"
#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

// The next `count` words as numbers, or nothing if there are fewer or one is not a number.
template <std::size_t count>
std::optional<std::array<double, count>> ReadNumbers(WordReader& words) {
    std::array<double, count> values{};
    for (double& value : values) {
        const std::optional<std::string_view> word = words.Next();
        const std::optional<double> number = word ? ParseNumber(*word) : std::nullopt;
        if (!number) return std::nullopt;
        value = *number;
    }
    return values;
}

template <std::size_t count>
Vec3 PointAt(const std::array<double, count>& values, std::size_t first) {
    return {values[first], values[first + 1], values[first + 2]};
}

void ReadReference(WordReader& words, int colour, PartGeometry& part) {
    const auto values = ReadNumbers<12>(words);
    // A file name may contain blanks, so it is the rest of the line.
    const std::string_view name = words.Rest();
    if (!values || name.empty()) return;
    Reference reference;
    reference.colour = colour;
    reference.placement.offset = PointAt(*values, 0);
    for (std::size_t i = 0; i < 9; ++i) reference.placement.linear.m[i] = (*values)[3 + i];
    reference.writtenName = std::string(name);
    reference.normalisedName = NormaliseReference(reference.writtenName);
    part.references.push_back(std::move(reference));
}

void ReadLine(std::string_view line, PartGeometry& part) {
    WordReader words(line);
    const std::optional<std::string_view> typeWord = words.Next(), colourWord = words.Next();
    if (!typeWord || !colourWord) return;
    const std::optional<int> type = ParseInteger(*typeWord);
    const std::optional<int> colour = ParseInteger(*colourWord);
    if (!type || !colour) return;
    switch (*type) {
        case 1: ReadReference(words, *colour, part); break;
        case 2:
            if (const auto v = ReadNumbers<6>(words)) part.lines.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3)});
            break;
        case 3:
            if (const auto v = ReadNumbers<9>(words))
                part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6)});
            break;
        case 4:
            if (const auto v = ReadNumbers<12>(words)) {
                part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6)});
                part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 6), PointAt(*v, 9)});
            }
            break;
        case 5:
            if (const auto v = ReadNumbers<12>(words))
                part.optionalLines.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6), PointAt(*v, 9)});
            break;
        default: break;
    }
}

}  // namespace

PartGeometry ParseLDraw(std::string_view text) {
    PartGeometry part;
    ForEachLine(text, [&part](std::string_view line) { ReadLine(line, part); });
    return part;
}

}  // namespace kestrum::snapshot
