#pragma once

#include <optional>
#include <string>

#include "render/ImageSizes.h"

namespace kestrum {

// Whether the file at `path` is a whole PNG: the PNG signature, an IHDR chunk
// first (of `size` where one is given) and an IEND chunk at its very end. An
// LDView that fails may leave nothing, an empty or cut-off file, or text where
// the picture should be; none of them passes. Only the first and last few
// bytes are read: the image itself is not decoded.
bool IsCompletePng(const std::string& path, const std::optional<PixelSize>& size = std::nullopt);

}  // namespace kestrum
