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

// How far behind a face, in model units, a line may lie and still show on it, besides what the
// face's slope allows. Where two parts meet, the edge of one often lies a little behind the face
// of the other, as where curved slopes set round a rocket's stage rest against each other, and the
// seam between them must still show; a unit lets it, while the next surface behind, the top of a
// stud under a tile, lies 4 units back.
constexpr double kLineReachUnits = 1.0;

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
// to, and never more, so the columns between the first and the last are inside; the first and the
// last are still tested, as rounding here must never open a gap between faces.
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

std::uint32_t Pack(LitRgb colour) {
    const auto channel = [](float value) { return static_cast<std::uint32_t>(value + 0.5f); };
    return (channel(colour.r) << 16) | (channel(colour.g) << 8) | channel(colour.b);
}

// A colour channel as interpolated, a half added for rounding, into 0 .. 255 however far rounding
// or a sliver of a triangle took it out; a value that is not a number comes to 0.
std::uint32_t ChannelOf(double value) { return value > 0 ? static_cast<std::uint32_t>(std::min(value, 255.0)) : 0; }

// The colour of a triangle whose corners are lit alike, as a flat face's are: one for all samples.
class FlatColour {
public:
    FlatColour(const std::array<Linear, 3>&, const std::array<LitRgb, 3>& corners) : packed_(Pack(corners[0])) {}
    void StartRow(double, double) {}
    void Step() {}
    std::uint32_t Packed() const { return packed_; }

private:
    std::uint32_t packed_;
};

// The colour of a triangle passing linearly from corner to corner, stepped along a row as the
// weights are.
class SmoothColour {
public:
    SmoothColour(const std::array<Linear, 3>& weights, const std::array<LitRgb, 3>& c)
        : red_(Across(weights, c[0].r, c[1].r, c[2].r)),
          green_(Across(weights, c[0].g, c[1].g, c[2].g)),
          blue_(Across(weights, c[0].b, c[1].b, c[2].b)) {}
    void StartRow(double px, double py) {
        r_ = At(red_, px, py);
        g_ = At(green_, px, py);
        b_ = At(blue_, px, py);
    }
    void Step() {
        r_ += red_.perX;
        g_ += green_.perX;
        b_ += blue_.perX;
    }
    std::uint32_t Packed() const { return (ChannelOf(r_) << 16) | (ChannelOf(g_) << 8) | ChannelOf(b_); }

private:
    static Linear Across(const std::array<Linear, 3>& weights, float a, float b, float c) {
        return weights[0] * a + weights[1] * b + weights[2] * c;
    }
    static double At(const Linear& value, double px, double py) {
        return value.at0 + value.perY * py + value.perX * px + 0.5;
    }

    Linear red_, green_, blue_;
    double r_ = 0, g_ = 0, b_ = 0;
};

// No colour, for walking a triangle's samples to compare depths alone.
class NoColour {
public:
    NoColour(const std::array<Linear, 3>&, const std::array<LitRgb, 3>&) {}
    void StartRow(double, double) {}
    void Step() {}
};

bool LitAlike(const std::array<LitRgb, 3>& colours) { return colours[0] == colours[1] && colours[1] == colours[2]; }

// A face's colour with the lines on it over the share they cover, 0xCCRRGGBB as DepthCanvas keeps
// them.
std::uint32_t WithLines(std::uint32_t face, std::uint32_t lines) {
    const std::uint32_t cover = lines >> 24;
    if (cover == 0) return face;
    if (cover == 255) return lines & 0xFFFFFF;
    std::uint32_t result = 0;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t mixed =
            (((lines >> shift) & 0xFF) * cover + ((face >> shift) & 0xFF) * (255 - cover) + 127) / 255;
        result |= mixed << shift;
    }
    return result;
}

// A see-through colour's light over what lies behind, of which `behind` / 255 shows.
std::uint32_t Over(std::uint32_t light, std::uint32_t under, std::uint32_t behind) {
    std::uint32_t result = 0;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t sum = ((light >> shift) & 0xFF) + (((under >> shift) & 0xFF) * behind + 127) / 255;
        result |= std::min(sum, 255u) << shift;
    }
    return result;
}

}  // namespace

DepthCanvas::DepthCanvas(int width, int height, float coincidence, int lineWidth)
    : width_(width),
      height_(height),
      coincidence_(coincidence),
      lineWidth_(lineWidth),
      colours_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBackground),
      lines_(colours_.size(), 0),
      depths_(colours_.size(), std::numeric_limits<float>::infinity()),
      lineReach_(colours_.size(), std::numeric_limits<float>::infinity()),
      lineDepths_(colours_.size(), std::numeric_limits<float>::infinity()),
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

// Calls visit(index, depth, colour, reach) for each sample inside the triangle, where reach is how
// far behind the triangle a line may lie and still show on it. Weights, depth and colour are
// linear across the canvas, so along a row each sample adds a fixed step.
template <typename Colour, typename Visit>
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
    // A line's samples lie up to half its width across from it, where the face on its nearer side
    // comes forward by the face's slope across the line.
    const double reach =
        std::max(std::abs(depth.perX), std::abs(depth.perY)) * lineWidth_ / 2.0 + kLineReachUnits + coincidence_;
    Colour colour(weights, triangle.colours);
    const auto rowStart = [](const Linear& value, double py) { return value.at0 + value.perY * py; };
    const auto inside = [&weights](double px, double py) {
        return std::all_of(weights.begin(), weights.end(),
                           [=](const Linear& w) { return w.at0 + w.perX * px + w.perY * py >= -kOnEdge; });
    };
    // Narrow triangles, most of them in a real model, are not worth narrowing each row for.
    const bool narrowRows = right - left > 8;
    for (int y = top; y <= bottom; ++y) {
        const double py = y + 0.5;
        int first = left, last = right;
        if (narrowRows)
            for (const Linear& weight : weights) NarrowToWeight(rowStart(weight, py), weight.perX, first, last);
        if (first > last) continue;
        const double px = first + 0.5;
        double z = rowStart(depth, py) + depth.perX * px;
        colour.StartRow(px, py);
        std::size_t index = Index(first, y);
        const std::size_t end = Index(last, y);
        if (narrowRows) {
            // Of a narrowed row only the first and the last sample can lie outside the triangle, so
            // the ones between are not tested: most samples of a picture lie inside wide faces.
            if (inside(px, py) && visit(index, z, colour, reach)) return;
            for (++index, z += depth.perX, colour.Step(); index < end; ++index, z += depth.perX, colour.Step())
                if (visit(index, z, colour, reach)) return;
            if (index == end && inside(last + 0.5, py) && visit(index, z, colour, reach)) return;
            continue;
        }
        double wa = rowStart(weights[0], py) + weights[0].perX * px;
        double wb = rowStart(weights[1], py) + weights[1].perX * px;
        double wc = rowStart(weights[2], py) + weights[2].perX * px;
        for (; index <= end; ++index) {
            if (wa >= -kOnEdge && wb >= -kOnEdge && wc >= -kOnEdge && visit(index, z, colour, reach)) return;
            wa += weights[0].perX;
            wb += weights[1].perX;
            wc += weights[2].perX;
            z += depth.perX;
            colour.Step();
        }
    }
}

// The buffers are reached through local pointers: through the members, every write to them
// would oblige the compiler to load their addresses again. A depth is compared as it is kept, in
// single precision, so that a face drawn again where it was drawn before always finds itself there.
template <typename Colour>
void DepthCanvas::Fill(const CanvasTriangle& triangle) {
    float* const depths = depths_.data();
    float* const lineReach = lineReach_.data();
    std::uint32_t* const colours = colours_.data();
    const float coincidence = coincidence_;
    ForEachSample<Colour>(triangle, [=](std::size_t index, double depth, const Colour& colour, double reach) {
        const float z = static_cast<float>(depth);
        if (!(z < depths[index] - coincidence)) return false;
        depths[index] = z;
        lineReach[index] = static_cast<float>(depth + reach);
        colours[index] = colour.Packed();
        return false;
    });
}

template <typename Colour>
void DepthCanvas::Blend(const CanvasTriangle& triangle, std::uint8_t alpha) {
    const float* const depths = depths_.data();
    const float* const lineDepths = lineDepths_.data();
    std::uint32_t* const colours = colours_.data();
    std::uint32_t* const lines = lines_.data();
    const float coincidence = coincidence_;
    const std::uint32_t behind = kOpaque - alpha;
    ForEachSample<Colour>(triangle, [=](std::size_t index, double depth, const Colour& colour, double reach) {
        if (!(static_cast<float>(depth) < depths[index] - coincidence)) return false;
        const std::uint32_t light = colour.Packed();
        colours[index] = Over(light, colours[index], behind);
        if (lines[index] != 0 && !(lineDepths[index] <= static_cast<float>(depth + reach)))
            lines[index] = (lines[index] & 0xFF000000) | Over(light, lines[index] & 0xFFFFFF, behind);
        return false;
    });
}

bool DepthCanvas::ShowsAnywhere(const std::array<Vec3f, 3>& corners) {
    const float* const depths = depths_.data();
    const float coincidence = coincidence_;
    bool shows = false;
    ForEachSample<NoColour>({corners, {}}, [&](std::size_t index, double depth, const NoColour&, double) {
        shows = static_cast<float>(depth) < depths[index] - coincidence;
        return shows;
    });
    return shows;
}

void DepthCanvas::FillTriangle(const CanvasTriangle& triangle) {
    if (LitAlike(triangle.colours))
        Fill<FlatColour>(triangle);
    else
        Fill<SmoothColour>(triangle);
}

void DepthCanvas::BlendTriangle(const CanvasTriangle& triangle, std::uint8_t alpha) {
    if (LitAlike(triangle.colours))
        Blend<FlatColour>(triangle, alpha);
    else
        Blend<SmoothColour>(triangle, alpha);
}

void DepthCanvas::DrawLine(Vec3 a, Vec3 b, Rgb colour, double strength) {
    // Lines leaving the canvas by far are not worth stepping along pixel by pixel.
    const double limit = 4.0 * (width_ + height_);
    for (Vec3 p : {a, b})
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > limit || std::abs(p.y) > limit) return;
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    const double from = steep ? a.y : a.x, to = steep ? b.y : b.x;
    if (from == to) return;
    // The samples whose centres, at k + 0.5, lie between the line's ends along its longer extent.
    const int first = std::max(-FloorToInt(0.5 - std::min(from, to)), 0);
    const int last = std::min(FloorToInt(std::max(from, to) - 0.5), (steep ? height_ : width_) - 1);
    if (first > last || !work_.Take(static_cast<std::uint64_t>(last - first + 1) * (lineWidth_ + 1))) return;
    const std::uint32_t packed = Pack(colour);
    // The line's point level with each sample's centre, so that its samples differ from it across
    // the line alone.
    const Vec3 perSample = (b - a) * (1 / (to - from));
    const int samplesAcross = steep ? width_ : height_;
    for (int along = first; along <= last; ++along) {
        const Vec3 at = a + perSample * (along + 0.5 - from);
        // Where the line's width begins and ends across it; sample k spans k to k + 1.
        const double low = (steep ? at.x : at.y) - lineWidth_ / 2.0, high = low + lineWidth_;
        const float depth = static_cast<float>(at.z);
        const int end = std::min(FloorToInt(high) + 1, samplesAcross);
        for (int k = std::max(FloorToInt(low), 0); k < end; ++k) {
            const double share = std::min(high, k + 1.0) - std::max(low, static_cast<double>(k));
            const auto cover = static_cast<std::uint32_t>(share * strength * 255 + 0.5);
            if (cover > 0) PlotLine(steep ? Index(k, along) : Index(along, k), depth, packed, cover);
        }
    }
}

Picture DepthCanvas::Shrunk(int factor) const {
    const int width = width_ / factor, height = height_ / factor;
    // The mean of factor x factor samples is their sum shifted right: by 2 bits for 2 x 2, 4 for 4 x 4.
    const int shift = factor == 4 ? 4 : 2;
    const std::uint32_t half = (1u << shift) / 2;
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = picture.Row(y);
        for (int x = 0; x < width; ++x, out += 3) {
            // Red and blue are summed side by side in one word, green in another: 16 samples of 8 bits
            // add up to 12 bits, which do not reach the next channel. Each mean is rounded half up.
            std::uint32_t redBlue = 0, green = 0;
            for (int row = 0; row < factor; ++row) {
                const std::size_t first = Index(factor * x, factor * y + row);
                for (int column = 0; column < factor; ++column) {
                    const std::uint32_t sample = WithLines(colours_[first + column], lines_[first + column]);
                    redBlue += sample & 0xFF00FF;
                    green += sample & 0xFF00;
                }
            }
            const std::uint32_t mean =
                (((redBlue + (half << 16 | half)) >> shift) & 0xFF00FF) | (((green + (half << 8)) >> shift) & 0xFF00);
            out[0] = static_cast<std::uint8_t>(mean >> 16);
            out[1] = static_cast<std::uint8_t>(mean >> 8);
            out[2] = static_cast<std::uint8_t>(mean);
        }
    }
    return picture;
}

}  // namespace kestrum::snapshot
