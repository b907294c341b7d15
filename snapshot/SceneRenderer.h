#pragma once

#include <cstdint>

#include "snapshot/Geometry.h"
#include "snapshot/Picture.h"
#include "snapshot/Scene.h"

namespace kestrum::snapshot {

struct ViewSettings {
    int width = 640;
    int height = 480;
    double zoom = 1;
    Matrix3 rotation;
};

struct Rendering {
    Picture picture;
    bool cut = false;  // the drawing budget ran out and the rest was left out
};

// The memory a picture of width x height pixels draws in: its canvas with the values each of its
// samples holds, the picture and its rows as a PNG holds them, before and after compression.
std::uint64_t FrameBufferBytes(int width, int height);

// The most FrameBufferBytes a picture may take: more than a picture of 4096 x 3072, and far less
// than the machines Kestrum runs on have to spare for several pictures drawn at once.
inline constexpr std::uint64_t kLargestFrameBuffers = 1'250'000'000;

// Draws the scene on white: solid faces first, lit alike from both sides and shaded smoothly
// where their normals say so, then edge lines over the faces they lie on, then see-through faces
// back to front. Sampled twice over in each direction for smooth borders and lines, and a
// thumbnail four times over.
Rendering RenderScene(const Scene& scene, const ViewSettings& view);

}  // namespace kestrum::snapshot
