#pragma once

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

// Draws the scene on white: solid faces first, lit alike from both sides and shaded smoothly
// where their normals say so, then edge lines over the faces they lie on, then see-through faces
// back to front. Sampled twice over in each direction for smooth borders and lines, and a
// thumbnail four times over.
Rendering RenderScene(const Scene& scene, const ViewSettings& view);

}  // namespace kestrum::snapshot
