#pragma once

#include <string_view>

#include "snapshot/PartGeometry.h"

namespace kestrum::snapshot {

// Reads line types 1 to 5 of one file's text, and the "0 BFC" lines that say which side of its
// faces is out. Other comments and meta lines carry nothing to draw, and a line that is not well
// formed is skipped as LDraw viewers do.
PartGeometry ParseLDraw(std::string_view text);

}  // namespace kestrum::snapshot
