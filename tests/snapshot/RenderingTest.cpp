#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "snapshot/LDrawParser.h"
#include "snapshot/MeshNormals.h"
#include "snapshot/ScreenProjection.h"
#include "tests/snapshot/SnapshotTestSupport.h"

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
        {"a white face", FacingQuad(15), "pale"},
        {"an edge line shows over the face it lies on", FacingQuad(15) + "2 0 -50 0 0 50 0 0\n", "dark"},
        {"an optional line shows where its control points lie on one side",
         FacingQuad(15) + "5 0 -50 0 0 50 0 0 0 -10 0 10 -10 0\n", "dark"},
        {"but not where they lie on either side", FacingQuad(15) + "5 0 -50 0 0 50 0 0 0 -10 0 10 10 0\n", "pale"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Looks(CentreOf(RenderText(row.model, {320, 240, 0.95, {}}))), row.looks);
    }
}

// A plain brick of 40 x 24 x 20 as LDraw draws one: its top at y = 0, six faces and twelve edges.
std::string Brick(int colour) {
    const auto corner = [](int i) {
        std::ostringstream point;
        point << ((i & 1) ? 20 : -20) << ' ' << ((i & 2) ? 24 : 0) << ' ' << ((i & 4) ? 10 : -10) << ' ';
        return point.str();
    };
    std::string model;
    for (const auto& side :
         {std::array{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}})
        model += "4 " + std::to_string(colour) + ' ' + corner(side[0]) + corner(side[1]) + corner(side[2]) +
                 corner(side[3]) + "\n";
    for (const auto& [a, b] :
         {std::pair{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}})
        model += "2 24 " + corner(a) + corner(b) + "\n";
    return model;
}

TEST(Lighting, EveryFaceOfABrickSeenInKestrumsViewKeeps70To100PercentOfItsColourAndTheFacesDiffer) {
    const ViewSettings view{320, 240, 0.95, kKestrumView};
    for (const int code : {0, 1, 2, 4, 14, 15}) {
        SCOPED_TRACE(code);
        const BuiltScene built = BuildFromText(Brick(code));
        const QImage image = RenderScene(built.scene, view).image;
        const Transform toImage =
            ScreenProjection::Fit(built.scene, view.rotation, view.width, view.height, view.zoom).ToCanvas(Transform{});
        // The strongest channel of the colour, where rounding matters least.
        const Rgb colour = BuiltInColours().Find(code)->face;
        const auto strongest = [&](QRgb p) {
            return colour.r >= colour.g && colour.r >= colour.b ? qRed(p) : colour.g >= colour.b ? qGreen(p) : qBlue(p);
        };
        const double full = std::max({colour.r, colour.g, colour.b});
        std::vector<double> shares;
        // The middles of the top, the right and the front face.
        for (const Vec3 middle : {Vec3{0, 0, 0}, Vec3{20, 12, 0}, Vec3{0, 12, -10}}) {
            const Vec3 at = toImage.Apply(middle);
            shares.push_back(strongest(image.pixel(static_cast<int>(at.x), static_cast<int>(at.y))) / full);
            EXPECT_GE(shares.back(), 0.7 - 0.5 / full);
            EXPECT_LE(shares.back(), 1.0 + 0.5 / full);
        }
        for (std::size_t i = 0; i < shares.size(); ++i)
            EXPECT_GT(std::abs(shares[i] - shares[(i + 1) % shares.size()]), 0.04) << shares[i];
    }
}

// A round wall like LDraw's cylinders: 16 faces round, optional lines along it, edge lines round
// its rims, a disc on top.
std::string RoundWall() {
    constexpr int kSides = 16;
    const auto at = [](int i, int y) {
        const double angle = 2 * std::numbers::pi * i / kSides;
        std::ostringstream point;
        point << 40 * std::cos(angle) << ' ' << y << ' ' << 40 * std::sin(angle) << ' ';
        return point.str();
    };
    std::string model;
    for (int i = 0; i < kSides; ++i) {
        model += "4 15 " + at(i, 0) + at(i + 1, 0) + at(i + 1, 48) + at(i, 48) + "\n";
        model += "3 15 0 0 0 " + at(i + 1, 0) + at(i, 0) + "\n";
        model += "2 24 " + at(i, 0) + at(i + 1, 0) + "\n2 24 " + at(i, 48) + at(i + 1, 48) + "\n";
        model += "5 24 " + at(i, 0) + at(i, 48) + at(i - 1, 0) + at(i + 1, 0) + "\n";
    }
    return model;
}

TEST(Lighting, ARoundWallShadesWithoutStepsBetweenItsFaces) {
    const BuiltScene built = BuildFromText(RoundWall());
    for (const int width : {320, 1280}) {
        SCOPED_TRACE(width);
        const QImage image = RenderScene(built.scene, {width, width * 3 / 4, 0.95, kKestrumView}).image;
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
        EXPECT_LE(steepest, 2);
        // and it is shaded, not painted flat
        EXPECT_GT(lightest - darkest, 30);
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

TEST(Transparency, ASeeThroughFaceShowsWhatLiesBehindItMixedWithItsOwnColour) {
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
}

}  // namespace
}  // namespace kestrum::snapshot::test
