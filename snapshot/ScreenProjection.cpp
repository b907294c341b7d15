#include "snapshot/ScreenProjection.h"

#include <algorithm>
#include <limits>

namespace kestrum::snapshot {

namespace {

struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void Add(Vec3 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    bool Empty() const { return minX > maxX; }
};

Bounds RotatedBounds(const Scene& scene, const Matrix3& rotation) {
    Bounds bounds;
    for (const SceneTriangle& t : scene.triangles)
        for (Vec3 p : {t.a, t.b, t.c}) bounds.Add(rotation * p);
    for (const SceneLine& l : scene.lines)
        for (Vec3 p : {l.a, l.b}) bounds.Add(rotation * p);
    return bounds;
}

}  // namespace

ScreenProjection ScreenProjection::Fit(const Scene& scene, const Matrix3& rotation, int width, int height,
                                       double zoom) {
    ScreenProjection projection;
    projection.rotation_ = rotation;
    projection.screenCentreX_ = width / 2.0;
    projection.screenCentreY_ = height / 2.0;
    const Bounds bounds = RotatedBounds(scene, rotation);
    if (bounds.Empty()) return projection;

    projection.viewCentre_ = {(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2, 0};
    const double extentX = bounds.maxX - bounds.minX;
    const double extentY = bounds.maxY - bounds.minY;
    // A flat or point-like model is limited only by the extent it has.
    const double scaleX = extentX > 0 ? width / extentX : std::numeric_limits<double>::infinity();
    const double scaleY = extentY > 0 ? height / extentY : std::numeric_limits<double>::infinity();
    const double fit = std::min(scaleX, scaleY);
    if (fit != std::numeric_limits<double>::infinity()) projection.scale_ = fit * zoom;
    return projection;
}

Vec3 ScreenProjection::Project(Vec3 model) const {
    const Vec3 view = rotation_ * model;
    return {screenCentreX_ + (view.x - viewCentre_.x) * scale_, screenCentreY_ + (view.y - viewCentre_.y) * scale_,
            view.z};
}

}  // namespace kestrum::snapshot
