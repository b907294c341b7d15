/*
 * Looks a code up first in the map, then as a direct colour, hashes every entry through Fnv1a for
 * a fingerprint, and builds the built-in table. The built-in rows are set opaque first. The
 * transparent codes are then set again with the same face and edge and half alpha.
 */
#include "snapshot/ColourTable.h"

#include "snapshot/Fnv.h"

namespace kestrum::snapshot {

namespace {

// A code is direct when all its bits above the low 24 equal this flag: 0x2123456 is direct, while
// 0x3123456 and any negative code are not.
constexpr int kDirectColourFlag = 0x2000000;
constexpr int kDirectColourMask = 0xFFFFFF;

// Takes 0xRRGGBB apart by shifting: 0x123456 gives r 0x12, g 0x34, b 0x56.
Rgb FromHex(int rgb) {
    return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF)};
}

// Direct colours carry no edge colour of their own; a dark edge reads well on any of them.
constexpr Rgb kDirectColourEdge{0x33, 0x33, 0x33};

}  // namespace

std::optional<ColourEntry> ColourTable::Find(int code) const {
    // A map entry wins, so a code set in the direct range returns its entry, not the colour its
    // bits spell.
    if (auto it = entries_.find(code); it != entries_.end()) return it->second;
    if ((code & ~kDirectColourMask) == kDirectColourFlag)
        return ColourEntry{FromHex(code & kDirectColourMask), kDirectColourEdge};
    return std::nullopt;
}

std::uint64_t ColourTable::Fingerprint() const {
    Fnv1a hash;
    for (const auto& [code, entry] : entries_) {
        // Widened through uint32 so a negative code adds no sign bits: -1 adds 0xFFFFFFFF. Entries
        // come in ascending code order, so the order of Set calls does not change the result.
        hash.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(code)));
        hash.Add(std::uint64_t{entry.face.r} << 16 | std::uint64_t{entry.face.g} << 8 | entry.face.b);
        hash.Add(std::uint64_t{entry.edge.r} << 16 | std::uint64_t{entry.edge.g} << 8 | entry.edge.b);
        hash.Add(std::uint64_t{entry.alpha});
    }
    return hash.Value();
}

ColourTable BuiltInColours() {
    struct Row {
        int code;
        int face;
        int edge;
    };
    static constexpr Row kRows[] = {
        {0, 0x1B2A34, 0x808080},   {1, 0x1E5AA8, 0x333333},   {2, 0x00852B, 0x333333},   {3, 0x069D9F, 0x333333},
        {4, 0xB40000, 0x333333},   {5, 0xD3359D, 0x333333},   {6, 0x543324, 0x1E1E1E},   {7, 0x8A928D, 0x333333},
        {8, 0x545955, 0x333333},   {9, 0x97CBD9, 0x333333},   {10, 0x58AB41, 0x333333},  {11, 0x00AAA4, 0x333333},
        {12, 0xF06D61, 0x333333},  {13, 0xF6A9BB, 0x333333},  {14, 0xFAC80A, 0x333333},  {15, 0xF4F4F4, 0x333333},
        {17, 0xADD9A8, 0x333333},  {18, 0xFFD67F, 0x333333},  {19, 0xD7BA8C, 0x333333},  {20, 0xAFBED6, 0x333333},
        {22, 0x671F81, 0x333333},  {23, 0x0E3E9A, 0x1E1E1E},  {25, 0xD67923, 0x333333},  {26, 0x901F76, 0x333333},
        {27, 0xA5CA18, 0x333333},  {28, 0x897D62, 0x333333},  {29, 0xFF9ECD, 0x333333},  {33, 0x0020A0, 0x000064},
        {34, 0x84B68D, 0x333333},  {35, 0x56E646, 0x9DA86B},  {36, 0xC91A09, 0x880000},  {37, 0xDF6695, 0xA32A59},
        {38, 0xFF800D, 0xBD2400},  {39, 0xC1DFF0, 0x85A3B4},  {40, 0x635F52, 0x171316},  {41, 0xAEEFEC, 0x333333},
        {42, 0xF8F184, 0x333333},  {43, 0xC1DFF0, 0x333333},  {44, 0x96709F, 0x5A3463},  {45, 0xFC97AC, 0xA8718C},
        {46, 0xF5CD2F, 0x333333},  {47, 0xFCFCFC, 0xC3C3C3},  {52, 0xA5A5CB, 0x280025},  {54, 0xDAB000, 0xC3BA3F},
        {57, 0xF08F1C, 0xA45C28},  {70, 0x5F3109, 0x333333},  {71, 0xA0A5A9, 0x333333},  {72, 0x6C6E68, 0x333333},
        {73, 0x7396C8, 0x333333},  {74, 0x7FC475, 0x333333},  {84, 0xAA7D55, 0x333333},  {85, 0x441A91, 0x1E1E1E},
        {272, 0x0A3463, 0x1E1E1E}, {288, 0x184632, 0x1E1E1E}, {308, 0x352100, 0x1E1E1E}, {320, 0x720012, 0x333333},
        {378, 0xA0BCAC, 0x333333}, {379, 0x6A7A96, 0x333333}, {383, 0xE0E0E0, 0x333333}, {484, 0x91501C, 0x333333},
    };
    // The transparent colours among them, which let half of what lies behind show through.
    static constexpr int kTransparent[] = {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 52, 54, 57};
    constexpr std::uint8_t kHalf = 128;
    ColourTable table;
    // Only two fields are given, so alpha keeps its default, kOpaque.
    for (const Row& row : kRows) table.Set(row.code, {FromHex(row.face), FromHex(row.edge)});
    // Each transparent code is also in kRows, so Find returns a table entry here. Set replaces
    // that entry with alpha 128.
    for (const int code : kTransparent) table.Set(code, {table.Find(code)->face, table.Find(code)->edge, kHalf});
    return table;
}

}  // namespace kestrum::snapshot
