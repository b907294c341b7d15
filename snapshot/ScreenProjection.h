#pragma once

#include "snapshot/Geometry.h"
#include "snapshot/Scene.h"

namespace kestrum::snapshot {

// Maps model coordinates to pixel coordinates of a canvas: rotated by the view matrix, seen
// straight along the view's z axis (smaller z is nearer), and scaled and centred so the
// rotated model fits. z stays in model units, so depth tolerances can be given in pixels
// through PixelsToDepth.
class ScreenProjection {
public:
    // The projection that fits the scene's triangles and lines into width x height pixels,
    // its larger extent filling `zoom` times the image.
    static ScreenProjection Fit(const Scene& scene, const Matrix3& rotation, int width, int height, double zoom);

    Vec3 Project(Vec3 model) const;
    Vec3 Rotate(Vec3 model) const { return rotation_ * model; }
    double PixelsToDepth(double pixels) const { return pixels / scale_; }

private:
    Matrix3 rotation_;
    double scale_ = 1;
    Vec3 viewCentre_;
    double screenCentreX_ = 0;
    double screenCentreY_ = 0;
};

}  // namespace kestrum::snapshot
