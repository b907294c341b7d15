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

std::uint32_t Pack(Rgb colour) {
    return (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | std::uint32_t{colour.b};
}

// Twice the signed area of (a, b, p): which side of a->b the point p lies on.
double EdgeFunction(Vec3 a, Vec3 b, double px, double py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }

// A pixel index within 0 .. last; clamped as a double first, as far-off points do not fit an int.
int PixelIndex(double coordinate, int last) { return static_cast<int>(std::clamp(coordinate, 0.0, static_cast<double>(last))); }

}  // namespace

DepthCanvas::DepthCanvas(int width, int height)
    : width_(width), height_(height),
      colours_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBackground),
      depths_(colours_.size(), std::numeric_limits<float>::infinity()),
      work_(kWorkBase + kWorkPerPixel * colours_.size()) {}

void DepthCanvas::FillTriangle(Vec3 a, Vec3 b, Vec3 c, Rgb colour) {
    const double area = EdgeFunction(a, b, c.x, c.y);
    if (area == 0 || !std::isfinite(area)) return;
    const int left = PixelIndex(std::min({a.x, b.x, c.x}), width_ - 1);
    const int right = PixelIndex(std::max({a.x, b.x, c.x}), width_ - 1);
    const int top = PixelIndex(std::min({a.y, b.y, c.y}), height_ - 1);
    const int bottom = PixelIndex(std::max({a.y, b.y, c.y}), height_ - 1);
    if (!work_.Take(static_cast<std::uint64_t>(right - left + 1) * static_cast<std::uint64_t>(bottom - top + 1))) return;
    // The weights of a and b are linear in x, so each pixel along a row adds a fixed step;
    // dividing by the signed area makes them non-negative inside whatever the winding.
    const double stepA = (b.y - c.y) / area;
    const double stepB = (c.y - a.y) / area;
    const std::uint32_t packed = Pack(colour);
    for (int y = top; y <= bottom; ++y) {
        double wa = EdgeFunction(b, c, left + 0.5, y + 0.5) / area;
        double wb = EdgeFunction(c, a, left + 0.5, y + 0.5) / area;
        for (int x = left; x <= right; ++x, wa += stepA, wb += stepB) {
            const double wc = 1.0 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const std::size_t index = Index(x, y);
            const double depth = wa * a.z + wb * b.z + wc * c.z;
            if (depth >= depths_[index]) continue;
            depths_[index] = static_cast<float>(depth);
            colours_[index] = packed;
        }
    }
}

void DepthCanvas::DrawLine(Vec3 a, Vec3 b, Rgb colour, double depthAllowance, int thickness) {
    // Lines leaving the canvas by far are not worth stepping along pixel by pixel.
    const double limit = 4.0 * (width_ + height_);
    for (Vec3 p : {a, b})
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > limit || std::abs(p.y) > limit) return;
    const std::uint32_t packed = Pack(colour);
    const int count = static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))));
    if (!work_.Take(static_cast<std::uint64_t>(count + 1) * static_cast<std::uint64_t>(thickness * thickness))) return;
    for (int i = 0; i <= count; ++i) {
        const double t = count == 0 ? 0.0 : static_cast<double>(i) / count;
        const int x = static_cast<int>(std::floor(a.x + (b.x - a.x) * t));
        const int y = static_cast<int>(std::floor(a.y + (b.y - a.y) * t));
        const double depth = a.z + (b.z - a.z) * t - depthAllowance;
        for (int dy = 0; dy < thickness; ++dy)
            for (int dx = 0; dx < thickness; ++dx) PlotLine(x + dx, y + dy, depth, packed);
    }
}

void DepthCanvas::PlotLine(int x, int y, double depth, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The depth stays the face's, so a line never hides the face it lies on from another line.
    if (depth < depths_[Index(x, y)]) colours_[Index(x, y)] = colour;
}

QImage DepthCanvas::Downsampled(int factor) const {
    QImage image(width_ / factor, height_ / factor, QImage::Format_RGB32);
    const int samples = factor * factor;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    const std::uint32_t s = colours_[Index(x * factor + sx, y * factor + sy)];
                    r += static_cast<int>((s >> 16) & 0xFF);
                    g += static_cast<int>((s >> 8) & 0xFF);
                    b += static_cast<int>(s & 0xFF);
                }
            row[x] = qRgb((r + samples / 2) / samples, (g + samples / 2) / samples, (b + samples / 2) / samples);
        }
    }
    return image;
}

}  // namespace kestrum::snapshot
