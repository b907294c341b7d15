#pragma once

#include "snapshot/Geometry.h"

namespace kestrum::snapshot {

// How bright a surface is, as a share of its colour from 0.66 to 1, given the direction it faces
// in view coordinates (x right, y down, -z towards the viewer); the length does not matter.
// Much even light keeps every face that can be seen close to its colour, a little light from the
// viewer rounds off curved surfaces, and a light from the upper left tells apart faces turned
// different ways: the top, left and right faces of a brick in the usual view come out at about
// 0.97, 0.87 and 0.76. The light from the viewer is kept weak, as it changes fastest towards a
// curved surface's outline.
float Brightness(Vec3 normal);

}  // namespace kestrum::snapshot
