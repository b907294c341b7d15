#pragma once

#include <string>

#include "snapshot/Picture.h"

namespace kestrum::snapshot {

// Writes the picture as a PNG file of 8-bit RGB, whole or not at all: a reader never sees half a
// picture, and a failed write leaves an earlier picture at the path as it was. Returns the reason
// of a failure, or empty text. The same picture always gives the same bytes.
std::string WritePngWhole(const Picture& picture, const std::string& path);

}  // namespace kestrum::snapshot
