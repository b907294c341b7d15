/*
 * Builds the placeholder box once, from eight corners: six sides of two triangles each, and twelve
 * edges, all painted in the colour the box is placed with.
 */
#include "snapshot/PlaceholderBox.h"

#include <array>

namespace kestrum::snapshot {

namespace {

constexpr Paint kBoxPaint{Paint::Source::Placed, {}};
constexpr Paint kBoxEdgePaint{Paint::Source::PlacedEdge, {}};

// Corner i has x from bit 0, y from bit 1 and z from bit 2.
Vec3f Corner(int i) { return {(i & 1) ? 10.0f : -10.0f, (i & 2) ? 24.0f : 0.0f, (i & 4) ? 10.0f : -10.0f}; }

Mesh MakeBox() {
    // Each side lists its four corners in turn around it, so splitting at its first corner gives
    // two triangles covering it; side {0, 1, 3, 2} lies at z = -10.
    static constexpr std::array<std::array<int, 4>, 6> kSides{{
        {0, 1, 3, 2},
        {4, 5, 7, 6},
        {0, 1, 5, 4},
        {2, 3, 7, 6},
        {0, 2, 6, 4},
        {1, 3, 7, 5},
    }};
    // Each edge joins two corners whose numbers differ in one bit, so it runs along one axis.
    static constexpr std::array<std::array<int, 2>, 12> kEdges{{
        {0, 1},
        {2, 3},
        {4, 5},
        {6, 7},
        {0, 2},
        {1, 3},
        {4, 6},
        {5, 7},
        {0, 4},
        {1, 5},
        {2, 6},
        {3, 7},
    }};
    Mesh box;
    for (const auto& side : kSides) {
        box.triangles.push_back({{Corner(side[0]), Corner(side[1]), Corner(side[2])}, kBoxPaint});
        box.triangles.push_back({{Corner(side[0]), Corner(side[2]), Corner(side[3])}, kBoxPaint});
    }
    for (const auto& edge : kEdges) box.lines.push_back({Corner(edge[0]), Corner(edge[1]), kBoxEdgePaint});
    return box;
}

}  // namespace

const Mesh& PlaceholderBox() {
    // Built on the first call only; every caller gets this same mesh.
    static const Mesh box = MakeBox();
    return box;
}

}  // namespace kestrum::snapshot
