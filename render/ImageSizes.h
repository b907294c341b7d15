#pragma once

#include <array>

namespace kestrum {

struct PixelSize {
    int width;
    int height;
};

// The image sizes LDView is asked for, smallest first; every one is 4 by 3.
// A resolution setting holds the width of one of them.
inline constexpr std::array<PixelSize, 6> kImageSizes{{
    {40, 30},
    {80, 60},
    {160, 120},
    {320, 240},
    {640, 480},
    {1280, 960},
}};

}  // namespace kestrum
