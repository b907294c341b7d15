#include <gtest/gtest.h>

#include "tests/snapshot/SnapshotTestSupport.h"

namespace kestrum::snapshot::test {
namespace {

const Matrix3 kKestrumView{{0.707107, 0, 0.707107, 0.253404, 0.93358, -0.253404, -0.660141, 0.358368, 0.66014}};

// A cube of 12 triangles with edges, so that differing views show different outlines.
const std::string kBlock =
    "0 FILE block.ldr\n"
    "1 4 0 0 0 1 0 0 0 1 0 0 0 1 cube.ldr\n"
    "1 1 30 0 0 1 0 0 0 2 0 0 0 1 cube.ldr\n"
    "0 NOFILE\n"
    "0 FILE cube.ldr\n"
    "4 16 -10 -10 -10 10 -10 -10 10 10 -10 -10 10 -10\n"
    "4 16 -10 -10 10 10 -10 10 10 10 10 -10 10 10\n"
    "4 16 -10 -10 -10 -10 10 -10 -10 10 10 -10 -10 10\n"
    "4 16 10 -10 -10 10 10 -10 10 10 10 10 -10 10\n"
    "4 16 -10 -10 -10 10 -10 -10 10 -10 10 -10 -10 10\n"
    "4 16 -10 10 -10 10 10 -10 10 10 10 -10 10 10\n"
    "2 24 -10 -10 -10 10 -10 -10\n"
    "0 NOFILE\n";

TEST(Rendering, RedQuadFacingTheCameraFillsTheCentreAndLeavesTheCornersWhite) {
    const QImage image = RenderText(FacingQuad(4));
    ASSERT_EQ(image.size(), QSize(160, 120));
    EXPECT_TRUE(IsReddish(CentreOf(image)));
    // Fitted to the height with zoom 0.95, the square spans 114 of 120 rows and 114 of 160 columns.
    EXPECT_TRUE(IsReddish(PixelAt(image, 80, 5)));
    EXPECT_TRUE(IsReddish(PixelAt(image, 25, 60)));
    EXPECT_EQ(PixelAt(image, 80, 1), kWhite);
    EXPECT_EQ(PixelAt(image, 15, 60), kWhite);
    for (const auto& [x, y] : {std::pair{0, 0}, {159, 0}, {0, 119}, {159, 119}}) EXPECT_EQ(PixelAt(image, x, y), kWhite);
}

TEST(Rendering, FacesAreDrawnFromBehindAsFromTheFront) {
    const QImage front = RenderText(FacingQuad(4));
    const QImage back = RenderText("4 4 -50 -50 0 -50 50 0 50 50 0 50 -50 0\n");  // the other winding
    EXPECT_EQ(front, back);
}

TEST(Rendering, TheZoomScalesTheFittedModel) {
    const QImage half = RenderText(FacingQuad(4), {160, 120, 0.5, {}});
    EXPECT_TRUE(IsReddish(PixelAt(half, 80, 40)));
    EXPECT_EQ(PixelAt(half, 80, 20), kWhite);
}

TEST(Rendering, TwoViewMatricesGiveDifferentPictures) {
    const QImage front = RenderText(kBlock, {160, 120, 0.95, {}});
    const QImage turned = RenderText(kBlock, {160, 120, 0.95, kKestrumView});
    EXPECT_NE(front, turned);
}

TEST(Rendering, TheNearerFaceHidesTheOneBehindIt) {
    // A blue quad in front of (smaller z than) a larger red one: blue shows in the middle.
    const std::string model = "4 4 -50 -50 10 50 -50 10 50 50 10 -50 50 10\n"
                              "4 1 -20 -20 -10 20 -20 -10 20 20 -10 -20 20 -10\n";
    EXPECT_TRUE(IsBluish(CentreOf(RenderText(model))));
}

TEST(Rendering, EdgeLinesShowOverTheFacesTheyLieOn) {
    // A black line across the middle of a white quad.
    const QImage image = RenderText(FacingQuad(15) + "2 0 -50 0 0 50 0 0\n", {320, 240, 0.95, {}});
    const Rgb face = PixelAt(image, 160, 60);
    EXPECT_GT(face.r, 150);
    EXPECT_LT(CentreOf(image).r, face.r / 2);
}

TEST(Rendering, OptionalLinesShowOnlyWhereTheirControlPointsLieOnOneSide) {
    // A black optional line across the middle of a white quad.
    const std::string sameSide = "5 0 -50 0 0 50 0 0 0 -10 0 10 -10 0\n";
    const std::string eitherSide = "5 0 -50 0 0 50 0 0 0 -10 0 10 10 0\n";
    const ViewSettings view{320, 240, 0.95, {}};
    EXPECT_LT(CentreOf(RenderText(FacingQuad(15) + sameSide, view)).r, 100);
    EXPECT_GT(CentreOf(RenderText(FacingQuad(15) + eitherSide, view)).r, 150);
}

TEST(Rendering, AnEmptyModelGivesAWhitePicture) {
    const QImage image = RenderText("0 nothing to draw\n");
    EXPECT_EQ(image.size(), QSize(160, 120));
    EXPECT_EQ(CentreOf(image), kWhite);
}

}  // namespace
}  // namespace kestrum::snapshot::test
