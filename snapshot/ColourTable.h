#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace kestrum::snapshot {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::uint8_t kOpaque = 255;

// What one LDraw colour code paints: its faces and the edge lines drawn with code 24, and how
// much of what lies behind its faces they hide (255 all of it, 0 nothing).
struct ColourEntry {
    Rgb face;
    Rgb edge;
    std::uint8_t alpha = kOpaque;
};

// LDraw colour codes 16 (the inherited colour) and 24 (its edge colour).
inline constexpr int kInheritedColour = 16;
inline constexpr int kEdgeColour = 24;

class ColourTable {
public:
    void Set(int code, ColourEntry entry) { entries_[code] = entry; }
    bool Empty() const { return entries_.empty(); }

    // The entry of a code: a table entry, or a direct colour 0x2RRGGBB; nothing for an unknown code.
    std::optional<ColourEntry> Find(int code) const;
    // A number that tells this table from another with any entry different.
    std::uint64_t Fingerprint() const;

private:
    std::map<int, ColourEntry> entries_;
};

// The common LDraw colours, transparent ones among them, used when no parts library brings its
// own colour list.
ColourTable BuiltInColours();

}  // namespace kestrum::snapshot
