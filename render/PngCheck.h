#pragma once

#include <optional>
#include <string>

#include "render/ImageSizes.h"

namespace kestrum {

// Whether the file at `path` is a whole PNG (of `size` where one is given).
// An LDView that fails may leave nothing, an empty or cut-off file, or text
// where the picture should be, and a disk may fill up halfway; a file may
// also only look whole at its ends. So the whole file is read: the signature,
// each chunk's length and CRC in order from IHDR to IEND with at least one
// IDAT, and the image data, which must inflate without error to exactly the
// rows the header asks for. A file larger than any picture of the largest
// size could be, or no regular file, is none.
bool IsCompletePng(const std::string& path, const std::optional<PixelSize>& size = std::nullopt);

}  // namespace kestrum
