#pragma once

#include "snapshot/Geometry.h"
#include "snapshot/Scene.h"

namespace kestrum::snapshot {

// Adds a grey box the size of a 1 x 1 brick (20 x 24 x 20, its top at the origin, as a brick's
// is) in the given placement, so a missing part still shows where it stands.
void AddPlaceholderBox(const Transform& placement, Scene& scene);

}  // namespace kestrum::snapshot
