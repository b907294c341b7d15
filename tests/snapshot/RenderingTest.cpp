#include <gtest/gtest.h>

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
    const Matrix3 kestrumView{{0.707107, 0, 0.707107, 0.253404, 0.93358, -0.253404, -0.660141, 0.358368, 0.66014}};
    EXPECT_NE(RenderText(FacingQuad(4), {160, 120, 0.95, kestrumView}), front);
    // Faces are drawn from behind as from the front.
    EXPECT_EQ(RenderText("4 4 -50 -50 0 -50 50 0 50 50 0 50 -50 0\n"), front);
    const QImage half = RenderText(FacingQuad(4), {160, 120, 0.5, {}});
    EXPECT_EQ(Looks(half.pixel(80, 40)), "red");
    EXPECT_EQ(Looks(half.pixel(80, 20)), "white");
}

TEST(Rendering, WhatShowsAtTheCentre) {
    struct Row { const char* what; std::string model; const char* looks; };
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

}  // namespace
}  // namespace kestrum::snapshot::test
