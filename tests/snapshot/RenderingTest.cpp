#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>

#include "snapshot/LDConfigReader.h"
#include "snapshot/LDrawParser.h"
#include "snapshot/MeshNormals.h"
#include "snapshot/PartLibrary.h"
#include "snapshot/ScreenProjection.h"
#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

TEST(Rendering, RedQuadFacingTheCameraFillsTheCentreAndLeavesTheCornersWhite) {
    const QImage image = RenderText(FacingQuad(4));
    ASSERT_EQ(image.size(), QSize(160, 120));
    // Fitted to the height with zoom 0.95, the square spans 114 of 120 rows and 114 of 160 columns.
    for (const auto& [x, y] : {std::pair{80, 60}, {80, 5}, {25, 60}}) EXPECT_EQ(Looks(image.pixel(x, y)), "red");
    for (const auto& [x, y] : {std::pair{80, 1}, {15, 60}, {0, 0}, {159, 0}, {0, 119}, {159, 119}})
        EXPECT_EQ(Looks(image.pixel(x, y)), "white");
}

TEST(Rendering, TheViewMatrixTurnsTheModelAndTheZoomScalesIt) {
    const QImage front = RenderText(FacingQuad(4));
    EXPECT_NE(RenderText(FacingQuad(4), {160, 120, 0.95, kKestrumView}), front);
    // Faces are drawn from behind as from the front.
    EXPECT_EQ(RenderText("4 4 -50 -50 0 -50 50 0 50 50 0 50 -50 0\n"), front);
    const QImage half = RenderText(FacingQuad(4), {160, 120, 0.5, {}});
    EXPECT_EQ(Looks(half.pixel(80, 40)), "red");
    EXPECT_EQ(Looks(half.pixel(80, 20)), "white");
}

TEST(Rendering, WhatShowsAtTheCentre) {
    struct Row {
        const char* what;
        std::string model;
        const char* looks;
    };
    const Row rows[] = {
        {"an empty model leaves the picture white", "0 nothing to draw\n", "white"},
        {"the nearer face hides the one behind it",
         "4 4 -50 -50 10 50 -50 10 50 50 10 -50 50 10\n4 1 -20 -20 -10 20 -20 -10 20 20 -10 -20 20 -10\n", "blue"},
        {"a red face", FacingQuad(4), "red"},
        {"an edge line shows over the face it lies on", FacingQuad(4) + "2 0 -50 0 0 50 0 0\n", "dark"},
        {"an optional line shows where its control points lie on one side",
         FacingQuad(4) + "5 0 -50 0 0 50 0 0 0 -10 0 10 -10 0\n", "dark"},
        {"but not where they lie on either side", FacingQuad(4) + "5 0 -50 0 0 50 0 0 0 -10 0 10 10 0\n", "red"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An odd height puts the model's middle in the middle of a row of pixels, so a line through
        // it darkens that row alone.
        EXPECT_EQ(Looks(CentreOf(RenderText(row.model, {320, 241, 0.95, {}}))), row.looks);
    }
}

// How a test brick stands and is written.
struct BrickShape {
    int shift = 0;               // along x
    bool otherDiagonal = false;  // its faces split into triangles the other way, as another program may write them
    bool withoutLeftFace = false;
};

// A plain brick of 40 x 24 x 20 as LDraw draws one: its top at y = 0, six faces and twelve edges.
std::string Brick(int colour, BrickShape shape = {}) {
    const auto corner = [&](int i) {
        std::ostringstream point;
        point << ((i & 1) ? 20 : -20) + shape.shift << ' ' << ((i & 2) ? 24 : 0) << ' ' << ((i & 4) ? 10 : -10) << ' ';
        return point.str();
    };
    // Front, back, top, bottom, left and right.
    const std::array<std::array<int, 4>, 6> sides{
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    std::string model;
    for (std::size_t side = 0; side < sides.size(); ++side) {
        if (shape.withoutLeftFace && side == 4) continue;
        model += "4 " + std::to_string(colour) + ' ';
        for (std::size_t k = 0; k < 4; ++k) model += corner(sides[side][(k + shape.otherDiagonal) % 4]);
        model += "\n";
    }
    for (const auto& [a, b] :
         {std::pair{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}})
        model += "2 24 " + corner(a) + corner(b) + "\n";
    return model;
}

TEST(Lighting, ABrickInKestrumsViewShowsTwoFacesInFullColourAndTheThirdDarkerAndNoneBrighter) {
    const ViewSettings view{640, 480, 0.95, kKestrumView};
    // White as LDraw's own colour list gives it, #FFFFFF, written as a direct colour.
    constexpr int kWhite = 0x2FFFFFF;
    for (const int code : {4, 14, 2, 1, 71, 25, kWhite}) {
        SCOPED_TRACE(code);
        const BuiltScene built = BuildFromText(Brick(code));
        const QImage image = Render(built.scene, view);
        const Transform toImage =
            ScreenProjection::Fit(built.scene, view.rotation, view.width, view.height, view.zoom).ToCanvas(Transform{});
        // The strongest channel of the colour, where rounding matters least.
        const Rgb colour = BuiltInColours().Find(code)->face;
        const auto strongest = [&](QRgb p) {
            return colour.r >= colour.g && colour.r >= colour.b ? qRed(p) : colour.g >= colour.b ? qGreen(p) : qBlue(p);
        };
        const double full = std::max({colour.r, colour.g, colour.b});
        std::vector<int> values;
        // The middles of the top, the right and the front face.
        for (const Vec3 middle : {Vec3{0, 0, 0}, Vec3{20, 12, 0}, Vec3{0, 12, -10}}) {
            const Vec3 at = toImage.Apply(middle);
            values.push_back(strongest(image.pixel(static_cast<int>(at.x), static_cast<int>(at.y))));
        }
        std::sort(values.begin(), values.end());
        EXPECT_GE(values[0], 0.75 * full);
        EXPECT_LE(values[0], 0.88 * full);
        EXPECT_GE(values[1], 0.95 * full);
        EXPECT_LE(values[2], 1.02 * full);
        if (code == kWhite) {
            EXPECT_GE(values[2], 250);
            EXPECT_GE(values[0], 190);
        }
    }
}

// A round wall like LDraw's cylinders: 16 faces round, optional lines along it, edge lines round
// its rims, a disc on top. Faces `from` to `to` - 1 of it, counted from the x axis towards z.
std::string RoundWall(int colour = 15, int from = 0, int to = 16) {
    constexpr int kSides = 16;
    const auto at = [](int i, int y) {
        const double angle = 2 * std::numbers::pi * i / kSides;
        std::ostringstream point;
        point << 40 * std::cos(angle) << ' ' << y << ' ' << 40 * std::sin(angle) << ' ';
        return point.str();
    };
    const std::string code = std::to_string(colour) + ' ';
    std::string model;
    for (int i = from; i < to; ++i) {
        model += "4 " + code + at(i, 0) + at(i + 1, 0) + at(i + 1, 48) + at(i, 48) + "\n";
        model += "3 " + code + "0 0 0 " + at(i + 1, 0) + at(i, 0) + "\n";
        model += "2 24 " + at(i, 0) + at(i + 1, 0) + "\n2 24 " + at(i, 48) + at(i + 1, 48) + "\n";
        model += "5 24 " + at(i, 0) + at(i, 48) + at(i - 1, 0) + at(i + 1, 0) + "\n";
    }
    return model;
}

TEST(Lighting, ARoundWallShadesWithoutStepsBetweenItsFaces) {
    const BuiltScene built = BuildFromText(RoundWall());
    for (const int width : {320, 1280}) {
        SCOPED_TRACE(width);
        const QImage image = Render(built.scene, {width, width * 3 / 4, 0.95, kKestrumView});
        int steepest = 0, darkest = 255, lightest = 0;
        // Rows through the wall below its top, from one outline to the other, four pixels clear
        // of the outline lines.
        for (int y = image.height() * 2 / 5; y < image.height() * 4 / 5; y += image.height() / 20) {
            int first = 0, last = image.width() - 1;
            while (qGray(image.pixel(first, y)) == 255) ++first;
            while (qGray(image.pixel(last, y)) == 255) --last;
            for (int x = first + 4; x < last - 4; ++x) {
                const int grey = qGray(image.pixel(x, y));
                steepest = std::max(steepest, std::abs(grey - qGray(image.pixel(x + 1, y))));
                darkest = std::min(darkest, grey);
                lightest = std::max(lightest, grey);
            }
        }
        // Near the outline, where the wall turns away fastest, the shade may move by 3 from one
        // pixel to the next; between faces lit flat it would jump by 10 or more.
        EXPECT_LE(steepest, 3);
        // and it is shaded, not painted flat
        EXPECT_GT(lightest - darkest, 30);
    }
}

// The pixels at least 3 pixels inside the model's outline, where the outline's smoothing does not
// reach: those with nothing but the model within 3 pixels across, and then within 3 pixels down.
std::vector<QRgb> InnerPixels(const QImage& image) {
    constexpr int kInside = 3;
    const int width = image.width(), height = image.height();
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    std::vector<bool> drawn(at(0, height)), across(at(0, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) drawn[at(x, y)] = image.pixel(x, y) != qRgb(255, 255, 255);
    for (int y = 0; y < height; ++y)
        for (int x = kInside; x < width - kInside; ++x) {
            bool all = true;
            for (int dx = -kInside; dx <= kInside; ++dx) all = all && drawn[at(x + dx, y)];
            across[at(x, y)] = all;
        }
    std::vector<QRgb> inner;
    for (int y = kInside; y < height - kInside; ++y)
        for (int x = 0; x < width; ++x) {
            bool all = true;
            for (int dy = -kInside; dy <= kInside; ++dy) all = all && across[at(x, y + dy)];
            if (all) inner.push_back(image.pixel(x, y));
        }
    return inner;
}

TEST(Lighting, AHighlightShinesOnRoundSurfacesSolidOrSeeThrough) {
    const Rgb red = BuiltInColours().Find(4)->face;
    // A see-through colour as it shows over the white background at its full light.
    const ColourEntry transRed = *BuiltInColours().Find(36);
    const auto overWhite = [&](std::uint8_t c) { return (c * transRed.alpha + 255 * (255 - transRed.alpha)) / 255; };
    struct Row {
        const char* what;
        std::string model;
        double colourLuma;
    };
    const Row rows[] = {
        {"a solid red round wall", RoundWall(4), Luma(qRgb(red.r, red.g, red.b))},
        // its front half, so that no other face of it lies behind
        {"a see-through red one", RoundWall(36, -6, 2),
         Luma(qRgb(overWhite(transRed.face.r), overWhite(transRed.face.g), overWhite(transRed.face.b)))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<QRgb> inner = InnerPixels(RenderText(row.model, {1280, 960, 0.95, kKestrumView}));
        const auto bright =
            std::count_if(inner.begin(), inner.end(), [&](QRgb p) { return Luma(p) >= row.colourLuma + 10; });
        EXPECT_GE(100 * bright, static_cast<std::ptrdiff_t>(inner.size()));
    }
}

TEST(Smoothing, TwoFacesShadeAsOneAcrossTheirEdgeUnlessTheyFoldSharplyOrAnEdgeLineSaysSo) {
    struct Row {
        const char* what;
        int degrees;
        const char* lineOnEdge;
        bool reversed, smooth;
    };
    const Row rows[] = {
        {"a gentle fold", 20, "", false, true},
        {"a sharp fold", 45, "", false, false},
        {"a gentle fold under an edge line", 20, "2", false, false},
        {"a sharp fold under an optional line", 45, "5", false, true},
        {"a gentle fold of faces wound against each other", 20, "", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Face one lies flat left of the y axis; face two turns away from it by the fold.
        const double angle = row.degrees * std::numbers::pi / 180;
        std::ostringstream farX, farZ;
        farX << 10 * std::cos(angle);
        farZ << 10 * std::sin(angle);
        const std::string two[] = {"0 0 0", farX.str() + " 0 " + farZ.str(), farX.str() + " 10 " + farZ.str(),
                                   "0 10 0"};
        std::string text = "4 16 -10 0 0 0 0 0 0 10 0 -10 10 0\n";
        text += row.reversed ? "4 16 " + two[3] + ' ' + two[2] + ' ' + two[1] + ' ' + two[0] + "\n"
                             : "4 16 " + two[0] + ' ' + two[1] + ' ' + two[2] + ' ' + two[3] + "\n";
        if (*row.lineOnEdge == '2') text += "2 24 0 0 0 0 10 0\n";
        if (*row.lineOnEdge == '5') text += "5 24 0 0 0 0 10 0 -10 0 0 " + two[1] + "\n";
        Mesh mesh = OwnMesh(ParseLDraw(text), BuiltInColours());
        SmoothNormals(mesh);
        for (const MeshTriangle& t : mesh.triangles) {
            const Vec3 face =
                Cross(ToDouble(t.corners[1]) - ToDouble(t.corners[0]), ToDouble(t.corners[2]) - ToDouble(t.corners[0]));
            for (std::size_t k = 0; k < 3; ++k) {
                // Along the fold a smooth corner leans halfway to the other face; a hard one does not.
                if (t.corners[k].x != 0) continue;
                const Vec3 normal = ToDouble(t.normals[k]);
                const double lean =
                    std::acos(std::clamp(Dot(normal, face) / Length(normal) / Length(face), -1.0, 1.0)) * 180 /
                    std::numbers::pi;
                EXPECT_NEAR(lean, row.smooth ? row.degrees / 2.0 : 0.0, 0.5);
            }
        }
    }
}

// A square of the given colour facing the camera, between x0 and x1, at depth z.
std::string Square(int colour, int x0, int x1, int z) {
    std::ostringstream quad;
    quad << "4 " << colour << ' ' << x0 << " -30 " << z << ' ' << x1 << " -30 " << z << ' ' << x1 << " 30 " << z << ' '
         << x0 << " 30 " << z << "\n";
    return quad.str();
}

TEST(Transparency, ASeeThroughFaceShowsWhatLiesBehindItMixedWithItsOwnColourAndTheNearerOfTwoShowsMore) {
    // Blue from x = -80 to 0 and trans-red from -40 to 40, first in the file, in front or behind:
    // the picture shows blue alone at column 30, both at 80 and red alone at 130.
    const ViewSettings view{160, 120, 0.95, {}};
    const QImage inFront = RenderText(Square(36, -40, 40, 0) + Square(1, -80, 0, 10), view);
    const QImage behind = RenderText(Square(36, -40, 40, 20) + Square(1, -80, 0, 10), view);
    const QRgb blue = inFront.pixel(30, 60), overBlue = inFront.pixel(80, 60), overWhite = inFront.pixel(130, 60);
    // The same red as a solid colour (a direct colour 0x2RRGGBB), lit alike.
    const QRgb red = RenderText(Square(0x2C91A09, -40, 40, 0) + Square(1, -80, 0, 10), view).pixel(80, 60);
    ASSERT_EQ(Looks(blue), "blue");
    ASSERT_EQ(Looks(red), "red");
    const std::array<int (*)(QRgb), 3> channels{qRed, qGreen, qBlue};
    for (const auto channel : channels) {
        EXPECT_GE(channel(overBlue), std::min(channel(blue), channel(red)));
        EXPECT_LE(channel(overBlue), std::max(channel(blue), channel(red)));
    }
    const auto difference = [](QRgb x, QRgb y) {
        return std::abs(qRed(x) - qRed(y)) + std::abs(qGreen(x) - qGreen(y)) + std::abs(qBlue(x) - qBlue(y));
    };
    EXPECT_GT(difference(overBlue, blue), 60);
    EXPECT_GT(difference(overBlue, red), 60);
    EXPECT_GT(difference(overBlue, overWhite), 60);
    // Behind the blue it is hidden there, and still shows over the background.
    EXPECT_EQ(behind.pixel(80, 60), blue);
    EXPECT_EQ(behind.pixel(130, 60), overWhite);

    // Of two see-through faces over each other the nearer shows more, whichever the file gives
    // first: trans-red from x = -40 to 40 and trans-dark-blue from 0 to 80, overlapping at column 80.
    struct Row {
        const char* what;
        std::string model;
        bool redNearer;
    };
    const Row rows[] = {
        {"red nearer, first", Square(36, -40, 40, 0) + Square(33, 0, 80, 10), true},
        {"red nearer, last", Square(33, 0, 80, 10) + Square(36, -40, 40, 0), true},
        {"blue nearer, first", Square(33, 0, 80, 0) + Square(36, -40, 40, 10), false},
        {"blue nearer, last", Square(36, -40, 40, 10) + Square(33, 0, 80, 0), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QRgb overlap = RenderText(row.model).pixel(80, 60);
        EXPECT_EQ(qRed(overlap) > qBlue(overlap), row.redNearer) << qRed(overlap) << " " << qBlue(overlap);
    }
}

TEST(Transparency, ASeeThroughFaceOfAPartThatSaysWhichSideIsOutShowsItsInsideInShade) {
    // A quad whose corners run counter-clockwise, and one whose corners run clockwise, as the camera
    // sees them.
    const std::string counterclockwise = "4 16 -50 -50 0 -50 50 0 50 50 0 50 -50 0\n";
    const std::string clockwise = "4 16 -50 -50 0 50 -50 0 50 50 0 -50 50 0\n";
    // The model places the part face.dat, trans-red, with `placement`; the part places the quad.
    const auto model = [](const std::string& placement, const std::string& part) {
        return "0 FILE m.ldr\n1 36 0 0 0 " + placement + " face.dat\n0 FILE face.dat\n" + part;
    };
    const std::string straight = "1 0 0 0 1 0 0 0 1", mirrored = "-1 0 0 0 1 0 0 0 1";
    // The part places the quad as a sub-part of its own, turned inside out.
    const auto insideOut = [](const std::string& quad) {
        return "0 BFC CERTIFY CCW\n0 BFC INVERTNEXT\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 quad.dat\n0 FILE quad.dat\n"
               "0 BFC CERTIFY CCW\n" +
               quad;
    };
    struct Row {
        const char* what;
        std::string model;
        bool outside;
    };
    const Row rows[] = {
        {"counter-clockwise, certified so", model(straight, "0 BFC CERTIFY CCW\n" + counterclockwise), true},
        {"clockwise, certified counter-clockwise", model(straight, "0 BFC CERTIFY CCW\n" + clockwise), false},
        {"clockwise, certified clockwise", model(straight, "0 BFC CERTIFY CW\n" + clockwise), true},
        {"clockwise, not certified", model(straight, clockwise), true},
        {"clockwise, certified but not clipped", model(straight, "0 BFC CERTIFY CCW\n0 BFC NOCLIP\n" + clockwise),
         true},
        {"counter-clockwise, the part mirrored", model(mirrored, "0 BFC CERTIFY CCW\n" + counterclockwise), true},
        {"clockwise, the part mirrored", model(mirrored, "0 BFC CERTIFY CCW\n" + clockwise), false},
        {"counter-clockwise, inside out", model(straight, insideOut(counterclockwise)), false},
        {"clockwise, inside out", model(straight, insideOut(clockwise)), true},
    };
    // A pixel off the quad's diagonals, where its two triangles meet.
    const auto seenIn = [](const std::string& text) { return RenderText(text).pixel(60, 70); };
    // A face of a part that does not say is lit as an outside, whichever way it is wound.
    const QRgb outside = seenIn(model(straight, clockwise));
    ASSERT_NE(Looks(outside), "white");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QRgb seen = seenIn(row.model);
        EXPECT_EQ(seen == outside, row.outside);
        // The inside is the same red in the part's shade: darker, and still see-through.
        if (!row.outside) {
            EXPECT_LT(Luma(seen), Luma(outside) - 20);
        }
        EXPECT_GT(Luma(seen), 64);
    }
}

TEST(CoincidentFaces, WhereTwoFacesLieAtTheSameDepthTheOneDrawnFirstShows) {
    struct Row {
        const char* what;
        std::string model, seen;
    };
    const Row rows[] = {
        {"a brick doubled in another colour", Brick(4) + Brick(2, {.otherDiagonal = true}), Brick(4)},
        // The see-through brick's left face lies on the solid brick's right face.
        {"a see-through brick flush against a solid one", Brick(2) + Brick(47, {.shift = 40}),
         Brick(2) + Brick(47, {.shift = 40, .withoutLeftFace = true})},
    };
    for (const Row& row : rows)
        for (const int width : {320, 1280}) {
            SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(width));
            const ViewSettings view{width, width * 3 / 4, 0.95, kKestrumView};
            EXPECT_EQ(RenderText(row.model, view), RenderText(row.seen, view));
        }
}

TEST(Lines, AnUprightEdgeLineIsOnePixelWideCentredOnTheEdge) {
    // A square of 120 filling 240 rows at zoom 1 is drawn at 4 samples to a unit, so a line at
    // x = 0.25 runs down the middle of column 160.
    const QImage image =
        RenderText("4 15 -60 -60 0 60 -60 0 60 60 0 -60 60 0\n2 0 0.25 -60 0 0.25 60 0\n", {320, 240, 1, {}});
    for (const int y : {40, 120, 200}) {
        SCOPED_TRACE(y);
        std::vector<int> dark;
        for (int x = 0; x < image.width(); ++x)
            if (Luma(image.pixel(x, y)) <= 100) dark.push_back(x);
        EXPECT_EQ(dark, std::vector<int>{160});
        EXPECT_GE(Luma(image.pixel(159, y)), 200);
        EXPECT_GE(Luma(image.pixel(161, y)), 200);
    }
}

TEST(Lines, AWhiteBrickOfTheLibraryShowsNoMoreDarkThanThinLinesMake) {
    const std::filesystem::path library = std::filesystem::path(KESTRUM_CORPUS_DIR) / "parts";
    if (!std::filesystem::exists(library / "parts" / "3001.dat")) GTEST_SKIP() << "no corpus library at " << library;
    const PartLibrary parts(library);
    PartSource source(SplitMpd("1 15 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n"), &parts);
    const BuiltScene built =
        BuildScene(source, ReadLDConfig(kestrum::test::ReadFile((library / "LDConfig.ldr").string())));
    // The dark the lines make, in whole pixels: a pixel of the white face (255) that a line of its
    // edge colour (51) covers whole counts one, one the line shares with the face counts that share.
    // The faces' own shades, all lighter than 200, count nothing.
    for (const auto& [width, most] : {std::pair{320, 2300}, {640, 4750}, {1280, 10300}}) {
        SCOPED_TRACE(width);
        const QImage image = Render(built.scene, {width, width * 3 / 4, 0.95, kKestrumView});
        double dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const double luma = Luma(image.pixel(x, y)); luma < 200)
                    dark += std::min((255 - luma) / (255 - 51), 1.0);
        EXPECT_LE(dark, most);
    }
}

}  // namespace
}  // namespace kestrum::snapshot::test
