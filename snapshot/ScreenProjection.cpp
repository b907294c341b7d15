#include "snapshot/ScreenProjection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace kestrum::snapshot {

namespace {

struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    double minZ = std::numeric_limits<double>::infinity();
    double maxZ = -std::numeric_limits<double>::infinity();

    void Add(Vec3 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        minZ = std::min(minZ, p.z);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        maxZ = std::max(maxZ, p.z);
    }
    bool Empty() const { return minX > maxX; }
};

// Where the corners of a mesh's box lie once turned with the instance.
Bounds TurnedBox(const MeshBounds& box, const PartInstance& instance, const Matrix3& rotation) {
    Bounds turned;
    for (int corner = 0; corner < 8; ++corner)
        turned.Add(rotation * instance.placement.Apply({(corner & 1) ? box.high.x : box.low.x,
                                                        (corner & 2) ? box.high.y : box.low.y,
                                                        (corner & 4) ? box.high.z : box.low.z}));
    return turned;
}

// Where the triangles and lines of every instance lie once turned by the view matrix. The points of
// an instance whose box, turned, lies well inside what is found so far cannot widen it, and are
// not turned one by one: a model places most of its parts inside the others. The instances that
// reach furthest out are measured first, so that the rest find the bounds nearly whole. A mesh of
// no more points than a box has corners is measured as it is.
Bounds RotatedBounds(const Scene& scene, const Matrix3& rotation) {
    constexpr std::size_t kBoxCorners = 8;
    std::unordered_map<const Mesh*, MeshBounds> boxes = scene.knownBounds;
    for (const PartInstance& instance : scene.instances)
        if (!boxes.contains(instance.mesh)) boxes.emplace(instance.mesh, BoundsOf(*instance.mesh));
    const auto boxed = [&](const PartInstance& instance) -> const MeshBounds* {
        const MeshBounds& box = boxes.at(instance.mesh);
        return box.points > kBoxCorners ? &box : nullptr;
    };
    Bounds bounds;
    const auto measure = [&](const PartInstance& instance) {
        const Matrix3 turn = rotation * instance.placement.linear;
        const Vec3 shift = rotation * instance.placement.offset;
        const auto& m = turn.m;
        ForEachPoint(*instance.mesh, [&](Vec3f p) {
            if (IsPoint(p))
                bounds.Add({m[0] * p.x + m[1] * p.y + m[2] * p.z + shift.x,
                            m[3] * p.x + m[4] * p.y + m[5] * p.z + shift.y,
                            m[6] * p.x + m[7] * p.y + m[8] * p.z + shift.z});
        });
    };
    // The instances whose boxes reach furthest in each of the six directions.
    std::array<const PartInstance*, 6> outermost{};
    Bounds reach;
    for (const PartInstance& instance : scene.instances) {
        const MeshBounds* box = boxed(instance);
        if (!box) continue;
        const Bounds b = TurnedBox(*box, instance, rotation);
        const std::array<bool, 6> further{b.minX<reach.minX, b.maxX> reach.maxX, b.minY<reach.minY, b.maxY> reach.maxY,
                                          b.minZ<reach.minZ, b.maxZ> reach.maxZ};
        for (std::size_t side = 0; side < outermost.size(); ++side)
            if (further[side]) outermost[side] = &instance;
        reach.Add({b.minX, b.minY, b.minZ});
        reach.Add({b.maxX, b.maxY, b.maxZ});
    }
    for (const PartInstance* instance : outermost)
        if (instance) measure(*instance);
    for (const PartInstance& instance : scene.instances) {
        const MeshBounds* box = boxed(instance);
        if (!box) {
            measure(instance);
            continue;
        }
        // Rounding may take a turned point a hair past its turned box: a box only that far inside
        // is measured point by point.
        const Bounds b = TurnedBox(*box, instance, rotation);
        const double margin =
            1e-6 * (bounds.maxX - bounds.minX + bounds.maxY - bounds.minY + bounds.maxZ - bounds.minZ +
                    std::abs(bounds.minX) + std::abs(bounds.minY) + std::abs(bounds.minZ) + 1);
        const bool inside = b.minX > bounds.minX + margin && b.maxX < bounds.maxX - margin &&
                            b.minY > bounds.minY + margin && b.maxY < bounds.maxY - margin &&
                            b.minZ > bounds.minZ + margin && b.maxZ < bounds.maxZ - margin;
        if (!inside) measure(instance);
    }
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

    // Depths are counted from the middle of the model, where single precision keeps them finest.
    projection.viewCentre_ = {(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2,
                              (bounds.minZ + bounds.maxZ) / 2};
    projection.depthSpan_ = bounds.maxZ - bounds.minZ;
    const double extentX = bounds.maxX - bounds.minX;
    const double extentY = bounds.maxY - bounds.minY;
    // A flat or point-like model is limited only by the extent it has.
    const double scaleX = extentX > 0 ? width / extentX : std::numeric_limits<double>::infinity();
    const double scaleY = extentY > 0 ? height / extentY : std::numeric_limits<double>::infinity();
    const double fit = std::min(scaleX, scaleY);
    if (fit != std::numeric_limits<double>::infinity()) projection.scale_ = fit * zoom;
    return projection;
}

Transform ScreenProjection::ToCanvas(const Transform& placement) const {
    // Scaled in x and y only: depth stays in model units.
    const Matrix3 scaling{{scale_, 0, 0, 0, scale_, 0, 0, 0, 1}};
    const Vec3 screenCentre{screenCentreX_, screenCentreY_, 0};
    return {scaling * rotation_ * placement.linear,
            scaling * (rotation_ * placement.offset - viewCentre_) + screenCentre};
}

}  // namespace kestrum::snapshot
