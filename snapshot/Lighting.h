#pragma once

#include <cstdint>

#include "snapshot/ColourTable.h"
#include "snapshot/Geometry.h"

namespace kestrum::snapshot {

// How a surface is lit where it faces a given way.
struct Shade {
    float diffuse = 1;  // the share of the surface's colour it shows, at most 1
    float gloss = 0;    // the share of white a highlight adds over that
};

// A colour as it is lit at one point, channels from 0 to 255 before rounding.
struct LitRgb {
    float r = 0;
    float g = 0;
    float b = 0;
    friend bool operator==(const LitRgb&, const LitRgb&) = default;
};

// What is being drawn: a thumbnail is lit more evenly than a picture.
enum class PictureKind { Picture, Thumbnail };

// The light on a surface whose normal, in view coordinates (x right, y down, -z towards the
// viewer), points to the viewer's side; its length does not matter.
//
// Plastic bricks are drawn as they look under studio light, bright and in their own colours. An
// even light keeps every face at 0.725 of its colour or more, and a light from in front and to the
// upper left brings the top and the left-hand faces of a brick in the usual view to their full
// colour and leaves the right-hand face at 0.875: as light as it can be while the three still read
// apart, since a model drawn small shows its faces only between its lines.
// In a thumbnail the faces no longer read apart by their light: a face is a few pixels between
// lines, and one drawn darker reads as shadow, so a white model came out grey and a green one
// dull. A thumbnail takes a stronger even light, 0.85, which brings the right-hand face to its
// full colour too and leaves the lines to keep the faces apart; faces turned further from the
// light, such as undersides, still darken.
// The highlight comes from a lamp beside the camera and is narrow: it shines on the rounded sides
// of studs, round bricks and domes, whose normals turn close to the lamp, and adds next to
// nothing to a brick's flat faces, which in the usual view all turn 35 degrees or more away.
Shade ShadeOf(Vec3 normal, PictureKind kind);

// The light on the inside of a see-through part, seen through its near walls: the faces whose
// outside turns away from the viewer. Light reaches them only through the part's own walls, so
// they lie in its shade, a quarter of their colour and no highlight, and a see-through brick reads
// as tinted glass with depth rather than as a pale outline.
inline constexpr Shade kSeeThroughInside{0.25f, 0.0f};

// The colour `colour` shows under `shade`. A see-through colour (alpha below 255) is given as
// the light it adds over what lies behind it: its own colour in the share alpha / 255, and the
// highlight whole, as a gloss on glass is as bright as on solid plastic.
LitRgb Lit(Rgb colour, std::uint8_t alpha, Shade shade);

}  // namespace kestrum::snapshot
