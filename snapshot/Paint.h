#pragma once

#include <cstdint>

#include "snapshot/ColourTable.h"

namespace kestrum::snapshot {

// Where a face or line takes its colour from. A part is read once however often it is placed,
// so inside it the lines that say 16 or 24 stay unsettled until each placement gives them the
// colour it places the part with, or that colour's edge colour.
struct Paint {
    enum class Source : std::uint8_t { Own, Placed, PlacedEdge };
    Source source = Source::Own;
    ColourEntry own;  // used when the source is Own
};

// What a line that gives colour code `code` is painted with, before it is placed.
Paint PaintOfCode(int code, const ColourTable& colours);
// The paint of something painted `inner` inside something painted `outer`.
Paint Within(const Paint& outer, const Paint& inner);
// The colour a paint comes to where its mesh is placed in colour `placed`.
ColourEntry Settle(const Paint& paint, const ColourEntry& placed);

}  // namespace kestrum::snapshot
