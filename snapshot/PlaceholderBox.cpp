#include "snapshot/PlaceholderBox.h"

#include <array>

namespace kestrum::snapshot {

namespace {

constexpr Rgb kBoxColour{0x9C, 0x9C, 0x9C};
constexpr Rgb kBoxEdgeColour{0x33, 0x33, 0x33};

// Corner i has x from bit 0, y from bit 1 and z from bit 2.
Vec3 Corner(int i) { return {(i & 1) ? 10.0 : -10.0, (i & 2) ? 24.0 : 0.0, (i & 4) ? 10.0 : -10.0}; }

}  // namespace

void AddPlaceholderBox(const Transform& placement, Scene& scene) {
    static constexpr std::array<std::array<int, 4>, 6> kSides{{
        {0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5},
    }};
    static constexpr std::array<std::array<int, 2>, 12> kEdges{{
        {0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
    }};
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) corners[static_cast<std::size_t>(i)] = placement.Apply(Corner(i));
    for (const auto& side : kSides) {
        const Vec3 a = corners[side[0]], b = corners[side[1]], c = corners[side[2]], d = corners[side[3]];
        scene.triangles.push_back({a, b, c, kBoxColour});
        scene.triangles.push_back({a, c, d, kBoxColour});
    }
    for (const auto& edge : kEdges) scene.lines.push_back({corners[edge[0]], corners[edge[1]], kBoxEdgeColour});
}

}  // namespace kestrum::snapshot
