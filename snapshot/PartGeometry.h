#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "snapshot/Geometry.h"

namespace kestrum::snapshot {

// Which side of a triangle faces out, where its file says: the side from which its corners run
// counter-clockwise or clockwise. A see-through face is seen only from that side; a solid part's
// faces hide their backs themselves.
enum class Facing : std::uint8_t { BothSides, Counterclockwise, Clockwise };

inline Facing Reversed(Facing facing) {
    switch (facing) {
        case Facing::Counterclockwise: return Facing::Clockwise;
        case Facing::Clockwise: return Facing::Counterclockwise;
        case Facing::BothSides: break;
    }
    return facing;
}

// A type 1 line: another file placed in this one.
struct Reference {
    int colour = 0;
    bool inverted = false;  // "0 BFC INVERTNEXT" stands before it: the file's faces turn inside out
    Transform placement;
    std::string writtenName;     // as the line gives it, for messages
    std::string normalisedName;  // as names are compared
};

struct Triangle {
    int colour = 0;
    Vec3 a, b, c;
    Facing facing = Facing::BothSides;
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
    bool certified = false;  // "0 BFC CERTIFY": its faces' corners run one way seen from outside
    std::vector<Reference> references;
    std::vector<Triangle> triangles;
    std::vector<LineSegment> lines;
    std::vector<OptionalLine> optionalLines;
};

}  // namespace kestrum::snapshot
