#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "snapshot/ColourTable.h"
#include "snapshot/PartCache.h"
#include "snapshot/PartSource.h"
#include "snapshot/Scene.h"

namespace kestrum::snapshot {

struct BuiltScene {
    Scene scene;
    std::vector<std::string> missingParts;   // as first written, each name once
    std::vector<std::string> circularParts;  // sub-files that place themselves, each name once
    bool cut = false;                        // the model went past the budget; the rest is left out
};

// The colour the model itself is drawn in where its lines say 16 (light grey).
inline constexpr int kModelColour = 7;

// How many pieces (files placed, triangles and lines) one picture may expand to. Real models
// stay far below it; it keeps a small file that nests sub-files many times over from taking
// hours and all memory.
inline constexpr std::size_t kExpansionBudget = 5'000'000;

// Places every file the model references, down to its triangles and lines, settling colours
// 16 and 24 on the way, until `budget` pieces are placed. A part (a ".dat" file) is gathered into
// one mesh once, smoothed as a whole, and placed wherever the model places it. A part found
// nowhere is drawn as a box the size of a 1 x 1 brick in the colour it is placed with. With a
// cache, a library part kept by an earlier run is taken from it as it was gathered then, and one
// gathered now is kept there; the scene is the same either way.
BuiltScene BuildScene(PartSource& source, const ColourTable& colours, std::size_t budget = kExpansionBudget,
                      PartCache* cache = nullptr);

}  // namespace kestrum::snapshot
