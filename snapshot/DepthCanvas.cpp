#include "snapshot/DepthCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrum::snapshot {

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFF;
// Pixels a picture may visit while drawing: real models visit each pixel of the canvas a few
// dozen times, small pictures relatively more often. At this budget a picture of 320 x 240 is
// done in a few seconds, whatever the model.
constexpr std::uint64_t kWorkBase = 400'000'000;
constexpr std::uint64_t kWorkPerPixel = 64;

// How far below zero a corner's weight may come out and the sample still count as inside: a
// sample on the edge two faces share must not be lost to rounding in both.
constexpr double kOnEdge = 1e-9;

std::uint32_t Pack(Rgb colour) {
    return (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | std::uint32_t{colour.b};
}

// Twice the signed area of (a, b, p): which side of a->b the point p lies on.
double EdgeFunction(Vec3 a, Vec3 b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// The largest integer not above `value`, for values well within an int: a plain conversion is
// much cheaper than std::floor on a processor without rounding instructions.
int FloorToInt(double value) {
    const int truncated = static_cast<int>(value);
    return truncated > value ? truncated - 1 : truncated;
}

// A pixel index within 0 .. last; clamped as a double first, as far-off points do not fit an int.
int PixelIndex(double coordinate, int last) {
    return static_cast<int>(std::clamp(coordinate, 0.0, static_cast<double>(last)));
}

// A value that changes linearly across the canvas: at0 + perX * px + perY * py at (px, py).
struct Linear {
    double at0 = 0, perX = 0, perY = 0;
};

Linear operator+(const Linear& p, const Linear& q) { return {p.at0 + q.at0, p.perX + q.perX, p.perY + q.perY}; }
Linear operator*(const Linear& p, double k) { return {p.at0 * k, p.perX * k, p.perY * k}; }

// The weight of the corner across from side b-c of a triangle: 1 at that corner, 0 all along b-c.
// Given the inverse of twice the triangle's signed area, it is non-negative inside whatever the
// winding.
Linear WeightAcrossFrom(Vec3 b, Vec3 c, double inverseArea) {
    return Linear{(c.y - b.y) * b.x - (c.x - b.x) * b.y, b.y - c.y, c.x - b.x} * inverseArea;
}

// Narrows the columns first .. last of a row to where a corner's weight, `start` + perX * px at a
// sample's centre px, can be non-negative. It may keep a column more on each side than it needs
// to, as each sample is still tested: rounding here must never open a gap between faces.
void NarrowToWeight(double start, double perX, int& first, int& last) {
    if (perX == 0) {
        if (start < -kOnEdge) last = first - 1;
        return;
    }
    // The column where the weight is zero, kept within reach of an int.
    const double edge = std::clamp(-start / perX - 0.5, -2.0, 1e9);
    if (perX > 0)
        first = std::max(first, FloorToInt(edge));
    else
        last = std::min(last, FloorToInt(edge) + 1);
}

std::uint8_t Lit(std::uint8_t channel, float brightness) {
    return static_cast<std::uint8_t>(std::clamp(channel * brightness + 0.5f, 0.0f, 255.0f));
}

std::uint32_t LitColour(Rgb colour, float brightness) {
    return Pack({Lit(colour.r, brightness), Lit(colour.g, brightness), Lit(colour.b, brightness)});
}

std::uint8_t Mixed(std::uint32_t over, std::uint32_t under, int shift, int alpha) {
    const int top = static_cast<int>((over >> shift) & 0xFF), bottom = static_cast<int>((under >> shift) & 0xFF);
    return static_cast<std::uint8_t>((top * alpha + bottom * (255 - alpha) + 127) / 255);
}

}  // namespace

DepthCanvas::DepthCanvas(int width, int height)
    : width_(width),
      height_(height),
      colours_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBackground),
      depths_(colours_.size(), std::numeric_limits<float>::infinity()),
      work_(kWorkBase + kWorkPerPixel * colours_.size()) {}

bool DepthCanvas::MayCover(const std::array<Vec3f, 3>& corners) const {
    const auto& [a, b, c] = corners;
    // A sample's centre lies at i + 0.5 for a whole number i from 0 to the last sample.
    const auto reachesCentre = [](float low, float high, int samples) {
        const float first = std::max(low - 0.5f, 0.0f), last = std::min(high - 0.5f, samples - 1.0f);
        return first <= last && static_cast<float>(static_cast<int>(last)) >= first;
    };
    return reachesCentre(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), width_) &&
           reachesCentre(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), height_);
}

// Calls visit(index, depth, brightness) for each sample inside the triangle. Weights, depth and
// brightness are linear across the canvas, so along a row each sample adds a fixed step.
template <typename Visit>
void DepthCanvas::ForEachSample(const CanvasTriangle& triangle, Visit&& visit) {
    const Vec3 a = ToDouble(triangle.corners[0]), b = ToDouble(triangle.corners[1]), c = ToDouble(triangle.corners[2]);
    const double area = EdgeFunction(a, b, c.x, c.y);
    if (area == 0 || !std::isfinite(area)) return;
    const int left = PixelIndex(std::min({a.x, b.x, c.x}), width_ - 1);
    const int right = PixelIndex(std::max({a.x, b.x, c.x}), width_ - 1);
    const int top = PixelIndex(std::min({a.y, b.y, c.y}), height_ - 1);
    const int bottom = PixelIndex(std::max({a.y, b.y, c.y}), height_ - 1);
    if (!work_.Take(static_cast<std::uint64_t>(right - left + 1) * static_cast<std::uint64_t>(bottom - top + 1)))
        return;
    const double inverseArea = 1 / area;
    const std::array<Linear, 3> weights{WeightAcrossFrom(b, c, inverseArea), WeightAcrossFrom(c, a, inverseArea),
                                        WeightAcrossFrom(a, b, inverseArea)};
    const Linear depth = weights[0] * a.z + weights[1] * b.z + weights[2] * c.z;
    const auto& light = triangle.brightness;
    const Linear brightness = weights[0] * light[0] + weights[1] * light[1] + weights[2] * light[2];
    const auto rowStart = [](const Linear& value, double py) { return value.at0 + value.perY * py; };
    // Narrow triangles, most of them in a real model, are not worth narrowing each row for.
    const bool narrowRows = right - left > 8;
    for (int y = top; y <= bottom; ++y) {
        const double py = y + 0.5;
        int first = left, last = right;
        if (narrowRows)
            for (const Linear& weight : weights) NarrowToWeight(rowStart(weight, py), weight.perX, first, last);
        if (first > last) continue;
        const double px = first + 0.5;
        double wa = rowStart(weights[0], py) + weights[0].perX * px;
        double wb = rowStart(weights[1], py) + weights[1].perX * px;
        double wc = rowStart(weights[2], py) + weights[2].perX * px;
        double z = rowStart(depth, py) + depth.perX * px;
        double lit = rowStart(brightness, py) + brightness.perX * px;
        for (std::size_t index = Index(first, y), end = Index(last, y); index <= end; ++index) {
            if (wa >= -kOnEdge && wb >= -kOnEdge && wc >= -kOnEdge) visit(index, z, static_cast<float>(lit));
            wa += weights[0].perX;
            wb += weights[1].perX;
            wc += weights[2].perX;
            z += depth.perX;
            lit += brightness.perX;
        }
    }
}

// The buffers are reached through local pointers: through the members, every write to them
// would oblige the compiler to load their addresses again.
void DepthCanvas::FillTriangle(const CanvasTriangle& triangle) {
    float* const depths = depths_.data();
    std::uint32_t* const colours = colours_.data();
    const Rgb colour = triangle.colour;
    ForEachSample(triangle, [=](std::size_t index, double depth, float brightness) {
        if (depth >= depths[index]) return;
        depths[index] = static_cast<float>(depth);
        colours[index] = LitColour(colour, brightness);
    });
}

void DepthCanvas::BlendTriangle(const CanvasTriangle& triangle, std::uint8_t alpha) {
    const float* const depths = depths_.data();
    std::uint32_t* const colours = colours_.data();
    const Rgb colour = triangle.colour;
    ForEachSample(triangle, [=](std::size_t index, double depth, float brightness) {
        if (depth >= depths[index]) return;
        const std::uint32_t over = LitColour(colour, brightness), under = colours[index];
        colours[index] =
            Pack({Mixed(over, under, 16, alpha), Mixed(over, under, 8, alpha), Mixed(over, under, 0, alpha)});
    });
}

void DepthCanvas::DrawLine(Vec3 a, Vec3 b, Rgb colour, double depthAllowance, int thickness) {
    // Lines leaving the canvas by far are not worth stepping along pixel by pixel.
    const double limit = 4.0 * (width_ + height_);
    for (Vec3 p : {a, b})
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > limit || std::abs(p.y) > limit) return;
    const std::uint32_t packed = Pack(colour);
    const int count = -FloorToInt(-std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));  // rounded up
    if (!work_.Take(static_cast<std::uint64_t>(count + 1) * static_cast<std::uint64_t>(thickness * thickness))) return;
    const double steps = std::max(count, 1);
    const Vec3 step{(b.x - a.x) / steps, (b.y - a.y) / steps, (b.z - a.z) / steps};
    Vec3 at{a.x, a.y, a.z - depthAllowance};
    for (int i = 0; i <= count; ++i, at = at + step) {
        const int x = FloorToInt(at.x), y = FloorToInt(at.y);
        const float depth = static_cast<float>(at.z);
        if (x >= 0 && y >= 0 && x + thickness <= width_ && y + thickness <= height_) {
            for (std::size_t row = Index(x, y), end = row + static_cast<std::size_t>(thickness * width_); row < end;
                 row += static_cast<std::size_t>(width_))
                for (std::size_t index = row; index < row + static_cast<std::size_t>(thickness); ++index)
                    PlotLine(index, depth, packed);
            continue;
        }
        for (int row = std::max(y, 0); row < std::min(y + thickness, height_); ++row)
            for (int column = std::max(x, 0); column < std::min(x + thickness, width_); ++column)
                PlotLine(Index(column, row), depth, packed);
    }
}

QImage DepthCanvas::Downsampled(int factor) const {
    QImage image(width_ / factor, height_ / factor, QImage::Format_RGB32);
    // The mean as a product with a fixed-point inverse rather than a division per channel and
    // pixel; exact for the sample counts that are powers of two, as 2 x 2 is.
    const std::uint32_t inverse = (1u << 16) / static_cast<std::uint32_t>(factor * factor);
    const auto mean = [inverse](std::uint32_t sum) { return static_cast<int>((sum * inverse + (1u << 15)) >> 16); };
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    const std::uint32_t s = colours_[Index(x * factor + sx, y * factor + sy)];
                    r += (s >> 16) & 0xFF;
                    g += (s >> 8) & 0xFF;
                    b += s & 0xFF;
                }
            row[x] = qRgb(mean(r), mean(g), mean(b));
        }
    }
    return image;
}

}  // namespace kestrum::snapshot
