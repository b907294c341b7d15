#include "snapshot/ScreenProjection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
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

// The points that bound a mesh: its triangles' corners and its lines' ends, each once where the
// mesh is placed more than once, as a part placed a thousand times then has each of its points
// turned a thousand times, not six thousand. A point that is not a number bounds nothing.
std::vector<Vec3f> BoundingPoints(const Mesh& mesh, bool placedOften) {
    std::vector<Vec3f> points;
    points.reserve(3 * mesh.triangles.size() + 2 * mesh.lines.size());
    const auto add = [&points](Vec3f p) {
        if (!std::isnan(p.x) && !std::isnan(p.y) && !std::isnan(p.z)) points.push_back(p);
    };
    for (const MeshTriangle& t : mesh.triangles)
        for (Vec3f p : t.corners) add(p);
    for (const MeshLine& l : mesh.lines) {
        add(l.a);
        add(l.b);
    }
    if (!placedOften) return points;
    std::sort(points.begin(), points.end(),
              [](Vec3f p, Vec3f q) { return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z); });
    points.erase(std::unique(points.begin(), points.end(),
                             [](Vec3f p, Vec3f q) { return p.x == q.x && p.y == q.y && p.z == q.z; }),
                 points.end());
    return points;
}

// Where the triangles and lines of every instance lie once turned by the view matrix.
Bounds RotatedBounds(const Scene& scene, const Matrix3& rotation) {
    std::unordered_map<const Mesh*, int> placements;
    for (const PartInstance& instance : scene.instances) ++placements[instance.mesh];
    std::unordered_map<const Mesh*, std::vector<Vec3f>> pointsOf;
    for (const auto& [mesh, count] : placements) pointsOf.emplace(mesh, BoundingPoints(*mesh, count > 1));
    Bounds bounds;
    for (const PartInstance& instance : scene.instances) {
        const Matrix3 turn = rotation * instance.placement.linear;
        const Vec3 shift = rotation * instance.placement.offset;
        const auto& m = turn.m;
        for (const Vec3f p : pointsOf.at(instance.mesh))
            bounds.Add({m[0] * p.x + m[1] * p.y + m[2] * p.z + shift.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + shift.y,
                        m[6] * p.x + m[7] * p.y + m[8] * p.z + shift.z});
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
