#pragma once

#include <vector>

#include "snapshot/ColourTable.h"
#include "snapshot/Geometry.h"

namespace kestrum::snapshot {

struct SceneTriangle {
    Vec3 a, b, c;
    Rgb colour;
};

struct SceneLine {
    Vec3 a, b;
    Rgb colour;
};

struct SceneOptionalLine {
    Vec3 a, b, control1, control2;
    Rgb colour;
};

// Everything to draw, in model coordinates, with its colour settled.
struct Scene {
    std::vector<SceneTriangle> triangles;
    std::vector<SceneLine> lines;
    std::vector<SceneOptionalLine> optionalLines;
};

}  // namespace kestrum::snapshot
