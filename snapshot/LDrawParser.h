#pragma once

#include <string_view>

#include "snapshot/PartGeometry.h"

namespace kestrum::snapshot {

// Reads line types 1 to 5 of one file's text. Comments and meta lines (type 0) carry nothing
// to draw, and a line that is not well formed is skipped as LDraw viewers do.
PartGeometry ParseLDraw(std::string_view text);

}  // namespace kestrum::snapshot
