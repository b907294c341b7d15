#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "snapshot/ColourTable.h"
#include "snapshot/Geometry.h"
#include "snapshot/LargeBuffer.h"
#include "snapshot/Lighting.h"
#include "snapshot/Picture.h"
#include "snapshot/WorkBudget.h"

namespace kestrum::snapshot {

// A triangle on the canvas and its colour as lit at each corner. Single precision is plenty on a
// canvas, and see-through faces are kept by the million before they are drawn.
struct CanvasTriangle {
    std::array<Vec3f, 3> corners;
    std::array<LitRgb, 3> colours;
};

// A white canvas with a depth buffer. Points are in pixels (x right, y down) with z as depth,
// smaller being nearer; pixel (i, j) covers [i, i+1) x [j, j+1) and is sampled at its centre.
// Drawing costs the pixels it visits; once a generous budget is spent, which only a model built
// to hurt reaches, what is asked for later is left out.
//
// Where two faces lie at the same depth, the one drawn first stays, whether the later one is solid
// or see-through: LDraw models often hold a part twice in one place, or a see-through part flush
// against a solid one, and a rule left to rounding would stripe such faces with both colours.
// Depths within `coincidence` of each other count as the same.
//
// An edge line shows over the face drawn at a sample only where it lies on that face: no further
// behind it than the face comes forward within half the line's width, as polygon offset has it,
// and a fraction of a model unit. A line's samples lie up to half its width across from it, so a
// line on a face's edge differs there from the face in depth by the face's slope times that
// distance: a steep face, as at a silhouette, lets its edges show, and a face seen flat hides the
// edges of whatever lies behind it, however little behind.
//
// Lines are kept apart from the faces until the picture is made: each sample holds the colour of
// the nearest line on it and the share of the sample that lines cover, which a line adds across
// it as the part of its width that falls on the sample. A line between two samples' centres is
// then shared between them, as it would be between pixels, instead of being moved onto one.
class DepthCanvas {
public:
    // Lines are drawn `lineWidth` samples wide.
    DepthCanvas(int width, int height, float coincidence, int lineWidth);

    // What each sample holds: the colour of its face, its depth, how far behind a line may show on
    // it, and the colour, share covered and depth of the lines drawn on it.
    static constexpr std::size_t kBytesPerSample = 2 * sizeof(std::uint32_t) + 3 * sizeof(float);

    // Whether a triangle with these corners can reach the centre of any sample: most triangles of
    // a model drawn small reach none, and are not worth lighting.
    bool MayCover(const std::array<Vec3f, 3>& corners) const;
    // Whether a triangle with these corners is nearer than what is drawn at any sample it covers, as
    // FillTriangle would find it: most faces of a large set lie behind faces drawn before them, and
    // are not worth lighting.
    bool ShowsAnywhere(const std::array<Vec3f, 3>& corners);
    // Fills a triangle of either winding where it is nearer than what is already drawn, its colour
    // passing smoothly from corner to corner.
    void FillTriangle(const CanvasTriangle& triangle);
    // Lays a see-through triangle over what is drawn where it is nearer: its colours, as Lit gives
    // them for a see-through colour, add to what lies behind, of which (255 - alpha) / 255 shows.
    // It hides nothing drawn after it, and leaves the lines that lie on or before it as they are,
    // so that a see-through part keeps its outline.
    void BlendTriangle(const CanvasTriangle& triangle, std::uint8_t alpha);
    // Draws a line where it lies on or in front of the face drawn there. Along its longer extent on
    // the canvas it reaches each sample whose centre it passes; across it, it is the line width's
    // samples wide, measured along the canvas's rows or columns, so that a diagonal is no wider than
    // an upright line, and centred on the edge it draws. Where lines meet on a sample, the nearest
    // gives the colour and the one that covers most of it the share. A line of `strength` below 1
    // covers that share of what it would.
    void DrawLine(Vec3 a, Vec3 b, Rgb colour, double strength = 1);

    // The canvas at 1 / `factor` of its width and height, each pixel the mean of a block of
    // `factor` x `factor` samples, each its face's colour with its lines over the share they cover;
    // `factor` is 2 or 4, and divides the canvas's sides.
    Picture Shrunk(int factor) const;

    // Whether something was left out as the drawing budget was spent.
    bool Cut() const { return work_.Spent(); }

private:
    // Calls `visit` at each sample the triangle covers until it returns true.
    template <typename Colour, typename Visit>
    void ForEachSample(const CanvasTriangle& triangle, Visit&& visit);
    template <typename Colour>
    void Fill(const CanvasTriangle& triangle);
    template <typename Colour>
    void Blend(const CanvasTriangle& triangle, std::uint8_t alpha);
    // At a sample inside the canvas, `cover` being the share of it the line covers, out of 255. The
    // face's depth stays, so a line never hides the face it lies on from another line.
    void PlotLine(std::size_t index, float depth, std::uint32_t colour, std::uint32_t cover) {
        if (!(depth <= lineReach_[index])) return;
        const std::uint32_t line = lines_[index];
        const std::uint32_t covered = std::max(line >> 24, cover) << 24;
        if (depth < lineDepths_[index]) {
            lines_[index] = covered | colour;
            lineDepths_[index] = depth;
        } else {
            lines_[index] = covered | (line & 0xFFFFFF);
        }
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    float coincidence_;
    int lineWidth_;
    LargeBuffer<std::uint32_t> colours_;  // of the face drawn, 0xRRGGBB
    LargeBuffer<std::uint32_t> lines_;    // of the lines drawn, 0xCCRRGGBB: CC the share covered, of 255
    LargeBuffer<float> depths_;
    LargeBuffer<float> lineReach_;   // how far back a line may lie and still show over the face drawn
    LargeBuffer<float> lineDepths_;  // of the nearest line drawn
    WorkBudget work_;
};

}  // namespace kestrum::snapshot
