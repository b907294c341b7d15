#include "snapshot/Lighting.h"

#include <algorithm>

namespace kestrum::snapshot {

namespace {

constexpr double kAmbient = 0.66;
constexpr double kFromViewer = 0.15;
constexpr double kFromUpperLeft = 0.3;
const Vec3 kTowardsUpperLeft = Vec3{-0.5, -0.8, -0.3} * (1.0 / Length({-0.5, -0.8, -0.3}));

}  // namespace

float Brightness(Vec3 normal) {
    const double length = Length(normal);
    if (length == 0) return 1;
    const Vec3 n = normal * (1 / length);
    const double lit =
        kAmbient + kFromViewer * std::max(0.0, -n.z) + kFromUpperLeft * std::max(0.0, Dot(n, kTowardsUpperLeft));
    return static_cast<float>(std::min(1.0, lit));
}

}  // namespace kestrum::snapshot
