#pragma once

#include "snapshot/Mesh.h"

namespace kestrum::snapshot {

// A box the size of a 1 x 1 brick (20 x 24 x 20, its top at the origin, as a brick's is),
// placed where a missing part stands so that it still shows, in the colour it is placed with.
const Mesh& PlaceholderBox();

}  // namespace kestrum::snapshot
