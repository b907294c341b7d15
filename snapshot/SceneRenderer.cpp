#include "snapshot/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "snapshot/DepthCanvas.h"
#include "snapshot/Lighting.h"
#include "snapshot/Paint.h"
#include "snapshot/ScreenProjection.h"

namespace kestrum::snapshot {

namespace {

// Pictures narrower than this are thumbnails.
constexpr int kThumbnailBelow = 320;
// Faces closer in depth than this share of the model's depth are taken to lie at the same depth:
// far more than single precision loses on depths counted from the model's middle, and far less
// than the smallest gap LDraw parts leave between surfaces meant to be seen apart.
constexpr double kCoincidentShare = 1e-5;

// A see-through face, laid over the rest once everything solid is drawn.
struct SeeThroughFace {
    CanvasTriangle triangle;
    std::uint8_t alpha;
    float depth;  // of its centre, to lay the farthest first
    bool inside;  // of its part, seen through the part's near walls
};

// An optional line shows where the surfaces it joins turn away from each other on screen,
// which is where its two control points lie on the same side of it.
bool OptionalLineShows(Vec3 a, Vec3 b, Vec3 control1, Vec3 control2) {
    const auto side = [&](Vec3 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    return side(control1) * side(control2) > 0;
}

// How the canvas is sampled, and how wide lines are drawn on it.
struct Sampling {
    int factor;     // the canvas has `factor` times the picture's width and height
    int lineWidth;  // in samples
};

PictureKind KindOf(const ViewSettings& view) {
    return view.width < kThumbnailBelow ? PictureKind::Thumbnail : PictureKind::Picture;
}

// A picture is the mean of 2 x 2 samples, its lines one pixel wide. A thumbnail is drawn as a
// picture four times its size shrunk, of 4 x 4 samples with lines one sample wide: lines of a
// whole pixel, or of half of one, would cover most of a model drawn so small.
Sampling SamplingFor(const ViewSettings& view) {
    if (KindOf(view) == PictureKind::Thumbnail) return {4, 1};
    return {2, 2};
}

bool SameDirection(Vec3f p, Vec3f q) { return p.x == q.x && p.y == q.y && p.z == q.z; }

// The corners' colours, lit on the side that faces the viewer: the corners' normals turn with
// the face, as a face may be wound either way.
std::array<LitRgb, 3> CornerColours(const MeshTriangle& t, const Matrix3& normalsToView, const ColourEntry& colour,
                                    PictureKind kind) {
    const Vec3 a = ToDouble(t.corners[0]), b = ToDouble(t.corners[1]), c = ToDouble(t.corners[2]);
    const Vec3 face = normalsToView * Cross(b - a, c - a);
    const double towardsViewer = face.z > 0 ? -1 : 1;
    std::array<LitRgb, 3> colours{};
    for (std::size_t k = 0; k < 3; ++k) {
        // Most faces are flat, their corners alike: lit once.
        if (k > 0 && SameDirection(t.normals[k], t.normals[k - 1])) {
            colours[k] = colours[k - 1];
            continue;
        }
        const Vec3 normal = ToDouble(t.normals[k]);
        const Vec3 corner = Dot(normal, normal) > 0 ? normalsToView * normal : face;
        colours[k] = Lit(colour.face, colour.alpha, ShadeOf(corner * towardsViewer, kind));
    }
    return colours;
}

// The corners' colours on the inside of a see-through part, all in the part's shade.
std::array<LitRgb, 3> InsideColours(const ColourEntry& colour) {
    const LitRgb shaded = Lit(colour.face, colour.alpha, kSeeThroughInside);
    return {shaded, shaded, shaded};
}

// Whether a face shows the side its file calls its outside to the viewer. Corners that run
// counter-clockwise as the viewer sees them, on a canvas whose y runs down, span a negative area;
// a placement that mirrors the part mirrors that.
bool ShowsOutside(const std::array<Vec3f, 3>& c, Facing facing, bool mirrored) {
    const double area = (static_cast<double>(c[1].x) - c[0].x) * (static_cast<double>(c[2].y) - c[0].y) -
                        (static_cast<double>(c[1].y) - c[0].y) * (static_cast<double>(c[2].x) - c[0].x);
    const bool counterclockwise = (area < 0) != mirrored;
    return counterclockwise == (facing == Facing::Counterclockwise);
}

// Draws the solid faces and keeps the see-through ones for later. Of a solid face whose part says
// which side is out, only the outside shows; a see-through one shows its inside too, in the part's
// shade, as a real see-through brick shows its far walls through its near ones.
void DrawFaces(const PartInstance& instance, const ScreenProjection& projection, PictureKind kind, DepthCanvas& canvas,
               std::vector<SeeThroughFace>& seeThrough) {
    const Transform toCanvas = projection.ToCanvas(instance.placement);
    const Matrix3 normalsToView = projection.NormalsToView(instance.placement);
    const bool mirrored = Determinant(instance.placement.linear) < 0;
    for (const MeshTriangle& t : instance.mesh->triangles) {
        const std::array<Vec3f, 3> corners{ToFloat(toCanvas.Apply(ToDouble(t.corners[0]))),
                                           ToFloat(toCanvas.Apply(ToDouble(t.corners[1]))),
                                           ToFloat(toCanvas.Apply(ToDouble(t.corners[2])))};
        if (!canvas.MayCover(corners)) continue;
        const bool inside = t.facing != Facing::BothSides && !ShowsOutside(corners, t.facing, mirrored);
        const ColourEntry colour = Settle(t.paint, instance.colour);
        if (colour.alpha == kOpaque) {
            if (inside || !canvas.ShowsAnywhere(corners)) continue;
            canvas.FillTriangle({corners, CornerColours(t, normalsToView, colour, kind)});
            continue;
        }
        const CanvasTriangle triangle{corners,
                                      inside ? InsideColours(colour) : CornerColours(t, normalsToView, colour, kind)};
        seeThrough.push_back({triangle, colour.alpha, (corners[0].z + corners[1].z + corners[2].z) / 3, inside});
    }
}

// Every inside first, then every outside over them, each back to front and blended over what lies
// behind it; the same input always lays them in the same order. Faces are laid whole, in the order
// of their centres, which is not the order of their samples where faces cross: laid in one run, the
// dark insides and the light outsides would stripe each other along the faces' diagonals. The
// insides of a part all show one colour, so their order among themselves does not show.
void LaySeeThrough(std::vector<SeeThroughFace>& faces, DepthCanvas& canvas) {
    std::stable_sort(faces.begin(), faces.end(), [](const SeeThroughFace& x, const SeeThroughFace& y) {
        if (x.inside != y.inside) return x.inside;
        return x.depth > y.depth;
    });
    for (const SeeThroughFace& face : faces) canvas.BlendTriangle(face.triangle, face.alpha);
}

// How strongly a stud's outlines are drawn. Seen at a slant and a few pixels across, the ellipses
// of a stud's top and foot close up into one dark smudge that hides the stud and the plate around
// it, where the eye sees the plate's colour with a fine pattern of studs. So they fade as their
// ellipse gets flatter than a pixel and a third; a stud seen end on, or close, keeps them whole.
class StudOutlineStrength {
public:
    StudOutlineStrength(const Transform& toCanvas, const ScreenProjection& projection, int samplesPerPixel)
        : toCanvas_(toCanvas.linear), scale_(projection.Scale()), pixelsPerUnit_(scale_ / samplesPerPixel) {}

    // The lines of one stud come one after another, and share its axis: worked out once for them.
    double Of(Vec3f axis) {
        if (axis.x != last_.x || axis.y != last_.y || axis.z != last_.z) {
            last_ = axis;
            strength_ = Worked(axis);
        }
        return strength_;
    }

private:
    double Worked(Vec3f axis) const {
        constexpr double kStudDiameter = 12;  // in model units
        constexpr double kFlattest = 1.33;    // pixels
        // The canvas's depth is in model units, its width and height in samples.
        Vec3 turned = toCanvas_ * ToDouble(axis);
        turned.z *= scale_;
        const double length = Length(turned);
        if (!(length > 0)) return 1;
        const double flattened = kStudDiameter * pixelsPerUnit_ * std::abs(turned.z) / length;
        return std::min(flattened / kFlattest, 1.0);
    }

    Matrix3 toCanvas_;
    double scale_;          // canvas samples a model unit spans
    double pixelsPerUnit_;  // picture pixels a model unit spans
    Vec3f last_{};
    double strength_ = 1;  // of a zero axis, which no stud has
};

void DrawLines(const PartInstance& instance, const ScreenProjection& projection, int samplesPerPixel,
               DepthCanvas& canvas) {
    const Transform toCanvas = projection.ToCanvas(instance.placement);
    for (const MeshLine& l : instance.mesh->lines)
        canvas.DrawLine(toCanvas.Apply(ToDouble(l.a)), toCanvas.Apply(ToDouble(l.b)),
                        Settle(l.paint, instance.colour).face);
    StudOutlineStrength strength(toCanvas, projection, samplesPerPixel);
    for (const MeshStudLine& l : instance.mesh->studLines)
        canvas.DrawLine(toCanvas.Apply(ToDouble(l.a)), toCanvas.Apply(ToDouble(l.b)),
                        Settle(l.paint, instance.colour).face, strength.Of(l.axis));
}

void DrawOptionalLines(const PartInstance& instance, const ScreenProjection& projection, DepthCanvas& canvas) {
    const Transform toCanvas = projection.ToCanvas(instance.placement);
    for (const MeshOptionalLine& o : instance.mesh->optionalLines) {
        const Vec3 a = toCanvas.Apply(ToDouble(o.a)), b = toCanvas.Apply(ToDouble(o.b));
        if (OptionalLineShows(a, b, toCanvas.Apply(ToDouble(o.control1)), toCanvas.Apply(ToDouble(o.control2))))
            canvas.DrawLine(a, b, Settle(o.paint, instance.colour).face);
    }
}

}  // namespace

std::uint64_t FrameBufferBytes(int width, int height) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    const std::uint64_t factor = static_cast<std::uint64_t>(SamplingFor({width, height, 1, {}}).factor);
    // The picture, its rows with a filter byte each, and zlib's bound of their compressed size.
    constexpr std::uint64_t kPictureBytes = 3 + 3 + 4;
    return pixels * (factor * factor * DepthCanvas::kBytesPerSample + kPictureBytes);
}

Rendering RenderScene(const Scene& scene, const ViewSettings& view) {
    const Sampling sampling = SamplingFor(view);
    const int width = view.width * sampling.factor;
    const int height = view.height * sampling.factor;
    const ScreenProjection projection = ScreenProjection::Fit(scene, view.rotation, width, height, view.zoom);
    DepthCanvas canvas(width, height, static_cast<float>(projection.DepthSpan() * kCoincidentShare),
                       sampling.lineWidth);

    const PictureKind kind = KindOf(view);
    std::vector<SeeThroughFace> seeThrough;
    for (const PartInstance& instance : scene.instances) DrawFaces(instance, projection, kind, canvas, seeThrough);
    for (const PartInstance& instance : scene.instances) DrawLines(instance, projection, sampling.factor, canvas);
    for (const PartInstance& instance : scene.instances) DrawOptionalLines(instance, projection, canvas);
    LaySeeThrough(seeThrough, canvas);
    return {canvas.Shrunk(sampling.factor), canvas.Cut()};
}

}  // namespace kestrum::snapshot
