#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "snapshot/Geometry.h"
#include "snapshot/MeshArray.h"
#include "snapshot/Paint.h"
#include "snapshot/PartGeometry.h"

namespace kestrum::snapshot {

struct MeshTriangle {
    std::array<Vec3f, 3> corners;
    Paint paint;
    Facing facing = Facing::BothSides;  // as the corners stand here
    std::uint8_t unused[3]{};           // written as zeros, as meshes are kept in files byte for byte
    // The surface's direction at each corner, pointing to the side cross(b - a, c - a) points
    // to; zero until SmoothNormals has set them, and then the face's own direction is used.
    std::array<Vec3f, 3> normals{};
};

struct MeshLine {
    Vec3f a, b;
    Paint paint;
};

// An edge line of a stud: the ellipses of its top and foot. `axis` points from the stud's foot to
// its top, in the coordinates of the line's own ends.
struct MeshStudLine {
    Vec3f a, b;
    Paint paint;
    Vec3f axis;
};

// Drawn only where its two control points lie on the same side of it on screen.
struct MeshOptionalLine {
    Vec3f a, b, control1, control2;
    Paint paint;
};

// Triangles and lines in the coordinates of the file or part they belong to, ready to be
// placed as often as the model places them.
struct Mesh {
    MeshArray<MeshTriangle> triangles;
    MeshArray<MeshLine> lines;  // but those of studs
    MeshArray<MeshStudLine> studLines;
    MeshArray<MeshOptionalLine> optionalLines;

    std::size_t Pieces() const { return triangles.size() + lines.size() + studLines.size() + optionalLines.size(); }
};

// A point that is not a number bounds nothing.
inline bool IsPoint(Vec3f p) { return !std::isnan(p.x) && !std::isnan(p.y) && !std::isnan(p.z); }

// Calls `visit` with each corner of a mesh's triangles and each end of its lines.
template <typename Visit>
void ForEachPoint(const Mesh& mesh, Visit&& visit) {
    for (const MeshTriangle& t : mesh.triangles)
        for (const Vec3f p : t.corners) visit(p);
    for (const MeshLine& l : mesh.lines) {
        visit(l.a);
        visit(l.b);
    }
    for (const MeshStudLine& l : mesh.studLines) {
        visit(l.a);
        visit(l.b);
    }
}

// The box, in a mesh's own coordinates, that holds every corner of its triangles and end of its
// lines, and how many of those there are; a point that is not a number bounds nothing.
struct MeshBounds {
    Vec3 low, high;
    std::uint64_t points = 0;
};

MeshBounds BoundsOf(const Mesh& mesh);

// What a file draws itself, leaving out the files it places.
Mesh OwnMesh(const PartGeometry& file, const ColourTable& colours);

// How a file is placed within the part it belongs to, as far as the sides of its faces go.
struct Winding {
    bool certified = false;  // the part, and every file from it to this one, says which side is out
    bool inverted = false;   // turned inside out by "0 BFC INVERTNEXT", an odd number of times
};

// Adds `from`, moved by `placement` and painted within `paint`, to `into`; normals are left
// out, to be found again on the whole. A placement that mirrors turns faces inside out too. Where
// `studAxis` is not zero, `from` is part of a stud with that axis, in `into`'s coordinates, and its
// edge lines are the stud's.
void AppendMesh(Mesh& into, const Mesh& from, const Transform& placement, const Paint& paint, Winding winding,
                Vec3 studAxis = {});

}  // namespace kestrum::snapshot
