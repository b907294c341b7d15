#include "snapshot/Lighting.h"

#include <algorithm>
#include <cmath>

namespace kestrum::snapshot {

namespace {

constexpr double kPictureEven = 0.725;
constexpr double kThumbnailEven = 0.85;
constexpr double kKey = 0.45;
const Vec3 kTowardsKey = Vec3{-0.22, -0.395, -0.892} * (1.0 / Length({-0.22, -0.395, -0.892}));
constexpr double kGloss = 0.35;
// Halfway between the viewer and the lamp beside the camera, which stands a little to the left.
const Vec3 kGlossDirection = Vec3{-0.25, 0, -1} * (1.0 / Length({-0.25, 0, -1}));

// How sharply the highlight falls off: the cosine to the 20th power, multiplied out, as std::pow
// costs as much as the rest of the lighting together.
double Sharpened(double cosine) {
    const double c2 = cosine * cosine, c4 = c2 * c2, c16 = c4 * c4 * c4 * c4;
    return c16 * c4;
}

float Channel(std::uint8_t value, double share, double gloss) {
    return static_cast<float>(std::min(255.0, value * share + 255 * gloss));
}

}  // namespace

Shade ShadeOf(Vec3 normal, PictureKind kind) {
    const double length = Length(normal);
    // A face without area, or one whose corners lie so far out that its normal does not fit a
    // double, has no direction: it shows its colour as is.
    if (!(length > 0) || !std::isfinite(length)) return {};
    const Vec3 n = normal * (1 / length);
    const double even = kind == PictureKind::Thumbnail ? kThumbnailEven : kPictureEven;
    const double diffuse = std::min(1.0, even + kKey * std::max(0.0, Dot(n, kTowardsKey)));
    const double gloss = kGloss * Sharpened(std::max(0.0, Dot(n, kGlossDirection)));
    return {static_cast<float>(diffuse), static_cast<float>(gloss)};
}

LitRgb Lit(Rgb colour, std::uint8_t alpha, Shade shade) {
    const double share = shade.diffuse * (alpha / 255.0);
    return {Channel(colour.r, share, shade.gloss), Channel(colour.g, share, shade.gloss),
            Channel(colour.b, share, shade.gloss)};
}

}  // namespace kestrum::snapshot
