/*
 * Parses one LDraw file's text into a PartGeometry, line by line. A Culling state carries BFC
 * statements forward, so each face records the winding and clipping in force when it was read, and
 * a pending INVERTNEXT reaches the next reference. Type 1 lines become References with their
 * placement and names. Type 2 lines become lines, types 3 and 4 become triangles, and type 5 lines
 * become optional lines.
 */
#include "snapshot/LDrawParser.h"

#include <array>
#include <optional>
#include <utility>

#include "snapshot/ReferenceName.h"
#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

// The next `count` words as numbers, or nothing if there are fewer or one is not a number.
template <std::size_t count>
std::optional<std::array<double, count>> ReadNumbers(WordReader& words) {
    // Values are only returned once all `count` numbers have been read; one bad word discards them
    // all.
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
    // `first` indexes the x of a point, so the corners of a triangle start at 0, 3 and 6.
    return {values[first], values[first + 1], values[first + 2]};
}

// The "0 BFC" statements read so far.
struct Culling {
    // With no BFC statement yet, the defaults are counterclockwise winding with clipping on.
    bool clockwise = false;
    bool clip = true;
    bool invertNext = false;

    Facing FacingFor(const PartGeometry& part) const {
        // Certification is read as it stands when the face is parsed, so a face that comes before
        // "0 BFC CERTIFY" is drawn from both sides.
        if (!part.certified || !clip) return Facing::BothSides;
        return clockwise ? Facing::Clockwise : Facing::Counterclockwise;
    }
};

// "0 BFC" and any of CERTIFY, NOCERTIFY, CW, CCW, CLIP, NOCLIP, INVERTNEXT after it.
void ReadCulling(WordReader& words, PartGeometry& part, Culling& culling) {
    const std::optional<std::string_view> keyword = words.Next();
    // A type 0 line not starting with BFC is a comment or meta line and changes nothing.
    if (!keyword || ToLower(*keyword) != "bfc") return;
    // Options apply in the order written, so "0 BFC CERTIFY CW" sets both, and a later conflicting
    // option wins.
    while (const std::optional<std::string_view> word = words.Next()) {
        const std::string option = ToLower(*word);
        if (option == "certify") part.certified = true;
        if (option == "nocertify") part.certified = false;
        if (option == "cw") culling.clockwise = true;
        if (option == "ccw") culling.clockwise = false;
        if (option == "clip") culling.clip = true;
        if (option == "noclip") culling.clip = false;
        if (option == "invertnext") culling.invertNext = true;
    }
}

void ReadReference(WordReader& words, int colour, bool inverted, PartGeometry& part) {
    // The 12 numbers are the offset x y z, followed by the matrix row by row.
    const auto values = ReadNumbers<12>(words);
    // A file name may contain blanks, so it is the rest of the line.
    const std::string_view name = words.Rest();
    // Without both the numbers and a name, the whole reference is dropped.
    if (!values || name.empty()) return;
    Reference reference;
    reference.colour = colour;
    reference.inverted = inverted;
    reference.placement.offset = PointAt(*values, 0);
    for (std::size_t i = 0; i < 9; ++i) reference.placement.linear.m[i] = (*values)[3 + i];
    reference.writtenName = std::string(name);
    reference.normalisedName = NormaliseReference(reference.writtenName);
    part.references.push_back(std::move(reference));
}

void ReadLine(std::string_view line, PartGeometry& part, Culling& culling) {
    WordReader words(line);
    const std::optional<std::string_view> typeWord = words.Next();
    // Type 0 is matched as text before a colour is read, because comment lines carry no colour.
    if (typeWord == "0") return ReadCulling(words, part, culling);
    const std::optional<std::string_view> colourWord = words.Next();
    if (!typeWord || !colourWord) return;
    const std::optional<int> type = ParseInteger(*typeWord);
    const std::optional<int> colour = ParseInteger(*colourWord);
    if (!type || !colour) return;
    // INVERTNEXT is for the line that follows it.
    const bool inverted = std::exchange(culling.invertNext, false);
    const Facing facing = culling.FacingFor(part);
    switch (*type) {
        case 1: ReadReference(words, *colour, inverted, part); break;
        case 2:
            if (const auto v = ReadNumbers<6>(words)) part.lines.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3)});
            break;
        case 3:
            if (const auto v = ReadNumbers<9>(words))
                part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6), facing});
            break;
        case 4:
            if (const auto v = ReadNumbers<12>(words)) {
                // A quad is split along its diagonal from corner 0 to corner 2, into (0,1,2) and
                // (0,2,3). Both triangles keep the quad's winding.
                part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 3), PointAt(*v, 6), facing});
                part.triangles.push_back({*colour, PointAt(*v, 0), PointAt(*v, 6), PointAt(*v, 9), facing});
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
    Culling culling;
    // Culling state lasts for this one file only; each parse starts again from the defaults.
    ForEachLine(text, [&](std::string_view line) { ReadLine(line, part, culling); });
    return part;
}

}  // namespace kestrum::snapshot
