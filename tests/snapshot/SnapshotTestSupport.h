#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <QImage>

#include "snapshot/ColourTable.h"
#include "snapshot/MpdDocument.h"
#include "snapshot/PartSource.h"
#include "snapshot/SceneBuilder.h"
#include "snapshot/SceneRenderer.h"

namespace kestrum::snapshot::test {

// The view Kestrum asks for.
inline const Matrix3 kKestrumView{{0.707107, 0, 0.707107, 0.253404, 0.93358, -0.253404, -0.660141, 0.358368, 0.66014}};

// A quad of the given colour in the plane z = 0, facing a camera that looks along z.
inline std::string FacingQuad(int colour) {
    return "4 " + std::to_string(colour) + " -50 -50 0 50 -50 0 50 50 0 -50 50 0\n";
}

inline BuiltScene BuildFromText(const std::string& modelText, const PartLibrary* library = nullptr) {
    PartSource source(SplitMpd(modelText), library);
    return BuildScene(source, BuiltInColours());
}

struct WorldTriangle {
    std::array<Vec3, 3> corners;
    Rgb colour;
};

struct WorldLine {
    Vec3 a, b;
    Rgb colour;
};

// The scene's triangles and lines where the model places them, colours settled, in drawing order.
struct WorldScene {
    std::vector<WorldTriangle> triangles;
    std::vector<WorldLine> lines;
};

inline WorldScene InWorld(const Scene& scene) {
    WorldScene world;
    for (const PartInstance& instance : scene.instances) {
        const auto place = [&](Vec3f p) { return instance.placement.Apply(ToDouble(p)); };
        for (const MeshTriangle& t : instance.mesh->triangles)
            world.triangles.push_back({{place(t.corners[0]), place(t.corners[1]), place(t.corners[2])},
                                       Settle(t.paint, instance.colour).face});
        for (const MeshLine& l : instance.mesh->lines)
            world.lines.push_back({place(l.a), place(l.b), Settle(l.paint, instance.colour).face});
    }
    return world;
}

// The luma of a pixel, as the comparison with LeoCAD measures it.
inline double Luma(QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); }

// A picture as a QImage, to compare and read pixels with.
inline QImage ToImage(const Picture& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB888);
    for (int y = 0; y < picture.Height(); ++y) std::copy_n(picture.Row(y), 3 * picture.Width(), image.scanLine(y));
    return image;
}

inline QImage Render(const Scene& scene, const ViewSettings& view) { return ToImage(RenderScene(scene, view).picture); }

inline QImage RenderText(const std::string& modelText, const ViewSettings& view = {160, 120, 0.95, {}}) {
    return Render(BuildFromText(modelText).scene, view);
}

inline QRgb CentreOf(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2); }

// How a pixel looks, in a word: faces are darkened by the light, never re-hued.
inline std::string Looks(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r == 255 && g == 255 && b == 255) return "white";
    if (r > 100 && g < r / 3 && b < r / 3) return "red";
    if (g > 80 && r < g / 2 && b < g / 2) return "green";
    if (b > 100 && r < b / 2 && g < b) return "blue";
    if (std::max({r, g, b}) < 100) return "dark";
    if (std::min({r, g, b}) > 150) return "pale";
    return "other";
}

}  // namespace kestrum::snapshot::test
