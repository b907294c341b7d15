#pragma once

#include <cstdint>
#include <vector>

#include <QImage>

#include "snapshot/ColourTable.h"
#include "snapshot/Geometry.h"
#include "snapshot/WorkBudget.h"

namespace kestrum::snapshot {

// A white canvas with a depth buffer. Points are in pixels (x right, y down) with z as depth,
// smaller being nearer; pixel (i, j) covers [i, i+1) x [j, j+1) and is sampled at its centre.
// Drawing costs the pixels it visits; once a generous budget is spent, which only a model built
// to hurt reaches, what is asked for later is left out.
class DepthCanvas {
public:
    DepthCanvas(int width, int height);

    // Fills a triangle of either winding where it is nearer than what is already drawn.
    void FillTriangle(Vec3 a, Vec3 b, Vec3 c, Rgb colour);
    // Draws a line `thickness` pixels wide where it is no further than `depthAllowance` behind
    // what is drawn, so lines lying on a face show over it.
    void DrawLine(Vec3 a, Vec3 b, Rgb colour, double depthAllowance, int thickness);

    // The canvas shrunk by `factor` in both directions, each pixel the mean of its block.
    QImage Downsampled(int factor) const;

    // Whether something was left out as the drawing budget was spent.
    bool Cut() const { return work_.Spent(); }

private:
    void PlotLine(int x, int y, double depth, std::uint32_t colour);
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> colours_;  // 0xRRGGBB
    std::vector<float> depths_;
    WorkBudget work_;
};

}  // namespace kestrum::snapshot
