#pragma once

#include "snapshot/Mesh.h"

namespace kestrum::snapshot {

// Sets each corner's normal to the mean direction of the faces that meet there smoothly, so a
// round surface shades without bands. Faces meet smoothly across a shared edge unless an edge
// line (type 2) lies on it or they fold by more than about 30 degrees; an optional line
// (type 5) on the edge marks it smooth whatever the fold. Faces may be wound either way.
// A mesh too large to be a real part keeps its faces flat.
void SmoothNormals(Mesh& mesh);

}  // namespace kestrum::snapshot
