#pragma once

#include <string>

#include <QImage>

#include "snapshot/ColourTable.h"
#include "snapshot/MpdDocument.h"
#include "snapshot/PartSource.h"
#include "snapshot/SceneBuilder.h"
#include "snapshot/SceneRenderer.h"

namespace kestrum::snapshot::test {

// A quad of the given colour in the plane z = 0, facing a camera that looks along z.
inline std::string FacingQuad(int colour, int halfSize = 50) {
    const std::string h = std::to_string(halfSize);
    return "4 " + std::to_string(colour) + " -" + h + " -" + h + " 0 " + h + " -" + h + " 0 " + h + " " + h +
           " 0 -" + h + " " + h + " 0\n";
}

inline BuiltScene BuildFromText(const std::string& modelText, const PartLibrary* library = nullptr,
                                const ColourTable& colours = BuiltInColours()) {
    PartSource source(SplitMpd(modelText), library);
    return BuildScene(source, colours);
}

inline QImage RenderText(const std::string& modelText, const ViewSettings& view = {160, 120, 0.95, {}}) {
    return RenderScene(BuildFromText(modelText).scene, view);
}

inline Rgb PixelAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

inline Rgb CentreOf(const QImage& image) { return PixelAt(image, image.width() / 2, image.height() / 2); }

inline constexpr Rgb kWhite{255, 255, 255};

// Which channel dominates a shaded colour: faces are darkened by the light, never re-hued.
inline bool IsReddish(Rgb c) { return c.r > 100 && c.g < c.r / 3 && c.b < c.r / 3; }
inline bool IsBluish(Rgb c) { return c.b > 100 && c.r < c.b / 2 && c.g < c.b; }
inline bool IsGreenish(Rgb c) { return c.g > 80 && c.r < c.g / 2 && c.b < c.g / 2; }

}  // namespace kestrum::snapshot::test
