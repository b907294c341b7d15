#pragma once

#include "snapshot/Geometry.h"
#include "snapshot/Scene.h"

namespace kestrum::snapshot {

// Maps model coordinates to pixel coordinates of a canvas: turned by the view matrix, seen
// straight along the view's z axis (smaller z is nearer), and scaled and centred so the
// rotated model fits. z stays in model units, counted from the model's middle.
class ScreenProjection {
public:
    // The projection that fits the scene's triangles and lines into width x height pixels,
    // its larger extent filling `zoom` times the image.
    static ScreenProjection Fit(const Scene& scene, const Matrix3& rotation, int width, int height, double zoom);

    // Where the points of a mesh placed at `placement` land on the canvas.
    Transform ToCanvas(const Transform& placement) const;
    // What turns the normals of a mesh placed at `placement` into the view, where -z points at the
    // viewer; lengths are not kept.
    Matrix3 NormalsToView(const Transform& placement) const { return Cofactor(rotation_ * placement.linear); }
    // How deep the model is, from its nearest point to its farthest.
    double DepthSpan() const { return depthSpan_; }
    // How many of the canvas's pixels a model unit spans across the view.
    double Scale() const { return scale_; }

private:
    Matrix3 rotation_;
    double scale_ = 1;
    double depthSpan_ = 0;
    Vec3 viewCentre_;
    double screenCentreX_ = 0;
    double screenCentreY_ = 0;
};

}  // namespace kestrum::snapshot
