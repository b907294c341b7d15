/*
 * Turns a part file's own geometry into a mesh, measures a mesh's bounds, and copies one mesh into
 * another under a placement. OwnMesh resolves colour codes to paints, leaving 16 and 24 unsettled.
 * AppendMesh then moves the points, nests the paints with Within and decides which side of each
 * face is out. A model's mesh is built by appending each file's own mesh once for each placement
 * of that file.
 */
#include "snapshot/Mesh.h"

#include <algorithm>
#include <limits>

namespace kestrum::snapshot {

namespace {

// Applies the transform in double precision and rounds the result back to float.
Vec3f Placed(const Transform& placement, Vec3f p) { return ToFloat(placement.Apply(ToDouble(p))); }

}  // namespace

MeshBounds BoundsOf(const Mesh& mesh) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Starts inverted so the first real point sets both corners; a mesh with no usable point keeps
    // low above high and a count of zero.
    MeshBounds bounds{{kInfinity, kInfinity, kInfinity}, {-kInfinity, -kInfinity, -kInfinity}, 0};
    ForEachPoint(mesh, [&](Vec3f p) {
        if (!IsPoint(p)) return;
        bounds.low = {std::min(bounds.low.x, double{p.x}), std::min(bounds.low.y, double{p.y}),
                      std::min(bounds.low.z, double{p.z})};
        bounds.high = {std::max(bounds.high.x, double{p.x}), std::max(bounds.high.y, double{p.y}),
                       std::max(bounds.high.z, double{p.z})};
        ++bounds.points;
    });
    return bounds;
}

Mesh OwnMesh(const PartGeometry& file, const ColourTable& colours) {
    Mesh mesh;
    mesh.triangles.reserve(file.triangles.size());
    for (const Triangle& t : file.triangles)
        mesh.triangles.push_back(
            {{ToFloat(t.a), ToFloat(t.b), ToFloat(t.c)}, PaintOfCode(t.colour, colours), t.facing});
    mesh.lines.reserve(file.lines.size());
    for (const LineSegment& l : file.lines)
        mesh.lines.push_back({ToFloat(l.a), ToFloat(l.b), PaintOfCode(l.colour, colours)});
    mesh.optionalLines.reserve(file.optionalLines.size());
    for (const OptionalLine& o : file.optionalLines)
        mesh.optionalLines.push_back(
            {ToFloat(o.a), ToFloat(o.b), ToFloat(o.control1), ToFloat(o.control2), PaintOfCode(o.colour, colours)});
    return mesh;
}

void AppendMesh(Mesh& into, const Mesh& from, const Transform& placement, const Paint& paint, Winding winding,
                Vec3 studAxis) {
    // Mirroring and INVERTNEXT each reverse the winding, so together they cancel: a mirrored
    // placement of an inverted file keeps its faces as they are.
    const bool turned = winding.inverted != (Determinant(placement.linear) < 0);
    const auto facing = [&](Facing own) {
        // Without certified winding either side may be the outside, so faces are drawn from both.
        if (!winding.certified) return Facing::BothSides;
        return turned ? Reversed(own) : own;
    };
    for (const MeshTriangle& t : from.triangles)
        into.triangles.push_back(
            {{Placed(placement, t.corners[0]), Placed(placement, t.corners[1]), Placed(placement, t.corners[2])},
             Within(paint, t.paint),
             facing(t.facing)});
    for (const MeshLine& l : from.lines) {
        const MeshLine placed{Placed(placement, l.a), Placed(placement, l.b), Within(paint, l.paint)};
        // The given axis is already in into's coordinates, so it is used without the placement.
        if (!IsZero(studAxis))
            into.studLines.push_back({placed.a, placed.b, placed.paint, ToFloat(studAxis)});
        else
            into.lines.push_back(placed);
    }
    for (const MeshStudLine& l : from.studLines)
        into.studLines.push_back({Placed(placement, l.a), Placed(placement, l.b), Within(paint, l.paint),
                                  ToFloat(placement.linear * ToDouble(l.axis))});
    for (const MeshOptionalLine& o : from.optionalLines)
        into.optionalLines.push_back({Placed(placement, o.a), Placed(placement, o.b), Placed(placement, o.control1),
                                      Placed(placement, o.control2), Within(paint, o.paint)});
}

}  // namespace kestrum::snapshot
