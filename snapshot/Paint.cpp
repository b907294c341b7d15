/*
 * Resolves colour codes into paints and nests them, so a part read once can take the colour of
 * each placement.
 */
#include "snapshot/Paint.h"

namespace kestrum::snapshot {

namespace {

// A code neither the colour table nor the direct-colour form knows.
constexpr ColourEntry kUnknownColour{{0x80, 0x80, 0x80}, {0x33, 0x33, 0x33}};

// Uses the edge colour as both fill and edge.
ColourEntry EdgeOf(const ColourEntry& colour) { return {colour.edge, colour.edge}; }

}  // namespace

Paint PaintOfCode(int code, const ColourTable& colours) {
    if (code == kInheritedColour) return {Paint::Source::Placed, {}};
    if (code == kEdgeColour) return {Paint::Source::PlacedEdge, {}};
    return {Paint::Source::Own, colours.Find(code).value_or(kUnknownColour)};
}

Paint Within(const Paint& outer, const Paint& inner) {
    switch (inner.source) {
        case Paint::Source::Own: return inner;
        case Paint::Source::Placed: return outer;
        case Paint::Source::PlacedEdge:
            // Under a settled colour the edge colour is known now; otherwise it waits for a
            // placement further out.
            if (outer.source == Paint::Source::Own) return {Paint::Source::Own, EdgeOf(outer.own)};
            return {Paint::Source::PlacedEdge, {}};
    }
    // Reached only for a source value outside the enumeration.
    return inner;
}

ColourEntry Settle(const Paint& paint, const ColourEntry& placed) {
    switch (paint.source) {
        case Paint::Source::Own: return paint.own;
        case Paint::Source::Placed: return placed;
        case Paint::Source::PlacedEdge: return EdgeOf(placed);
    }
    return paint.own;
}

}  // namespace kestrum::snapshot
