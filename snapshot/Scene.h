#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "snapshot/ColourTable.h"
#include "snapshot/Geometry.h"
#include "snapshot/Mesh.h"

namespace kestrum::snapshot {

// A mesh drawn at a placement; its faces and lines that say 16 or 24 take `colour`.
struct PartInstance {
    const Mesh* mesh = nullptr;
    Transform placement;
    ColourEntry colour;
};

// Everything to draw: each part's mesh once, placed as often as the model places it.
struct Scene {
    std::vector<PartInstance> instances;
    std::deque<Mesh> meshes;  // what the instances point into; a deque keeps them in place as it grows
    // The bounds of meshes known before drawing, as parts kept between runs keep theirs: finding
    // them takes a pass over every point of a mesh. Drawing finds those of the others.
    std::unordered_map<const Mesh*, MeshBounds> knownBounds;
};

}  // namespace kestrum::snapshot
