#include "snapshot/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "snapshot/DepthCanvas.h"
#include "snapshot/Paint.h"
#include "snapshot/ScreenProjection.h"

namespace kestrum::snapshot {

namespace {

constexpr int kSupersampling = 2;
// Light from the upper left, in front of the model, given in view coordinates.
const Vec3 kTowardsLight = Vec3{-0.4, -0.7, -0.6} * (1.0 / Length({-0.4, -0.7, -0.6}));
constexpr double kAmbient = 0.45;
// How far behind a face a line may lie and still show on it: enough for the rounding of a
// steep face's depth between neighbouring samples.
constexpr double kLineDepthAllowancePixels = 4.0;

Rgb Shaded(Rgb colour, double brightness) {
    const auto scale = [brightness](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(channel * brightness), 0L, 255L));
    };
    return {scale(colour.r), scale(colour.g), scale(colour.b)};
}

// Both sides of a face are lit alike, as faces are drawn whichever way they are wound.
double Brightness(Vec3 normal) {
    const double length = Length(normal);
    if (length == 0) return 1;
    return kAmbient + (1 - kAmbient) * std::abs(Dot(normal, kTowardsLight)) / length;
}

// An optional line shows where the surfaces it joins turn away from each other on screen,
// which is where its two control points lie on the same side of it.
bool OptionalLineShows(Vec3 a, Vec3 b, Vec3 control1, Vec3 control2) {
    const auto side = [&](Vec3 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    return side(control1) * side(control2) > 0;
}

// Lines about one output pixel wide in larger pictures; thinner in small ones, where full
// lines would swallow the faces.
int LineThickness(const ViewSettings& view) { return view.width >= 320 ? kSupersampling : 1; }

void DrawFaces(const PartInstance& instance, const ScreenProjection& projection, DepthCanvas& canvas) {
    const Transform toCanvas = projection.ToCanvas(instance.placement);
    const Matrix3 normalsToView = projection.NormalsToView(instance.placement);
    for (const MeshTriangle& t : instance.mesh->triangles) {
        const Vec3 a = ToDouble(t.corners[0]), b = ToDouble(t.corners[1]), c = ToDouble(t.corners[2]);
        const double brightness = Brightness(normalsToView * Cross(b - a, c - a));
        canvas.FillTriangle(toCanvas.Apply(a), toCanvas.Apply(b), toCanvas.Apply(c),
                            Shaded(Settle(t.paint, instance.colour).face, brightness));
    }
}

void DrawLines(const PartInstance& instance, const ScreenProjection& projection, double allowance, int thickness,
               DepthCanvas& canvas) {
    const Transform toCanvas = projection.ToCanvas(instance.placement);
    for (const MeshLine& l : instance.mesh->lines)
        canvas.DrawLine(toCanvas.Apply(ToDouble(l.a)), toCanvas.Apply(ToDouble(l.b)),
                        Settle(l.paint, instance.colour).face, allowance, thickness);
}

void DrawOptionalLines(const PartInstance& instance, const ScreenProjection& projection, double allowance,
                       int thickness, DepthCanvas& canvas) {
    const Transform toCanvas = projection.ToCanvas(instance.placement);
    for (const MeshOptionalLine& o : instance.mesh->optionalLines) {
        const Vec3 a = toCanvas.Apply(ToDouble(o.a)), b = toCanvas.Apply(ToDouble(o.b));
        if (OptionalLineShows(a, b, toCanvas.Apply(ToDouble(o.control1)), toCanvas.Apply(ToDouble(o.control2))))
            canvas.DrawLine(a, b, Settle(o.paint, instance.colour).face, allowance, thickness);
    }
}

}  // namespace

Rendering RenderScene(const Scene& scene, const ViewSettings& view) {
    const int width = view.width * kSupersampling;
    const int height = view.height * kSupersampling;
    const ScreenProjection projection = ScreenProjection::Fit(scene, view.rotation, width, height, view.zoom);
    DepthCanvas canvas(width, height);

    for (const PartInstance& instance : scene.instances) DrawFaces(instance, projection, canvas);
    const double allowance = projection.PixelsToDepth(kLineDepthAllowancePixels);
    const int thickness = LineThickness(view);
    for (const PartInstance& instance : scene.instances) DrawLines(instance, projection, allowance, thickness, canvas);
    for (const PartInstance& instance : scene.instances)
        DrawOptionalLines(instance, projection, allowance, thickness, canvas);
    return {canvas.Downsampled(kSupersampling), canvas.Cut()};
}

}  // namespace kestrum::snapshot
