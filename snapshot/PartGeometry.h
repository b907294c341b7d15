#pragma once

#include <string>
#include <vector>

#include "snapshot/Geometry.h"

namespace kestrum::snapshot {

// A type 1 line: another file placed in this one.
struct Reference {
    int colour = 0;
    Transform placement;
    std::string writtenName;     // as the line gives it, for messages
    std::string normalisedName;  // as names are compared
};

struct Triangle {
    int colour = 0;
    Vec3 a, b, c;
};

struct LineSegment {
    int colour = 0;
    Vec3 a, b;
};

// A type 5 line, drawn only where its two control points lie on the same side of it on screen.
struct OptionalLine {
    int colour = 0;
    Vec3 a, b, control1, control2;
};

// The drawing lines of one LDraw file or MPD sub-file, in its own coordinates; quads are kept
// as two triangles.
struct PartGeometry {
    std::vector<Reference> references;
    std::vector<Triangle> triangles;
    std::vector<LineSegment> lines;
    std::vector<OptionalLine> optionalLines;
};

}  // namespace kestrum::snapshot
