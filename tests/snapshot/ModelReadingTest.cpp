/*
 * Exercises model reading. SplitMpd breaks MPD text into named sub-files, ParseLDraw turns one
 * file's text into references, lines, triangles and optional lines, and PartSource with the scene
 * build resolves references down the tree into one flat scene. Names match lower-cased and with
 * either slash. A repeated lookup returns the same parsed geometry. A sub-file that places itself
 * is cut off and reported. A missing part becomes a grey box, named once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "snapshot/LDrawParser.h"
#include "tests/snapshot/SnapshotTestSupport.h"

namespace kestrum::snapshot::test {
namespace {

TEST(MpdSubFiles, TheFirstSubFileIsTheModelAndTheOthersAreFoundByName) {
    // CRLF endings and names containing spaces, as MPD files from other tools carry them.
    const MpdDocument document = SplitMpd(
        "0 FILE Main Model.ldr\r\n0 Title\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 Wheel Set.ldr\r\n0 NOFILE\r\n"
        "0 FILE Wheel Set.ldr\r\n3 16 0 0 0 1 0 0 0 1 0\r\n0 NOFILE\r\n");
    // Names are stored lower-cased with their spaces kept, so lookups must use the lower-cased
    // form.
    EXPECT_EQ(document.mainName, "main model.ldr");
    ASSERT_EQ(document.files.count("wheel set.ldr"), 1u);
    EXPECT_EQ(ParseLDraw(document.files.at("wheel set.ldr")).triangles.size(), 1u);
}

TEST(MpdSubFiles, ReferencesMatchSubFilesWhateverTheCaseAndSlashes) {
    // The reference uses a backslash and capitals, the FILE line a forward slash and lower case;
    // they must meet. FacingQuad gives two triangles.
    const std::string model = "0 FILE main.ldr\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 SUB\\Plate.LDR\n"
                              "0 FILE sub/plate.ldr\n" + FacingQuad(16);
    const BuiltScene built = BuildFromText(model);
    EXPECT_TRUE(built.missingParts.empty());
    EXPECT_EQ(built.scene.triangles.size(), 2u);
}

TEST(MpdSubFiles, APlainLDrawFileIsOneModel) {
    const MpdDocument document = SplitMpd("0 Plain\n" + FacingQuad(4));
    // With no FILE line the whole text is stored under the empty name, and mainName is empty too.
    EXPECT_EQ(document.mainName, "");
    EXPECT_EQ(ParseLDraw(document.files.at("")).triangles.size(), 2u);
}

TEST(MpdSubFiles, LinesAfterNoFileBelongToNoSubFile) {
    // The triangle after NOFILE must not be added to a.ldr.
    const MpdDocument document = SplitMpd("0 FILE a.ldr\n3 4 0 0 0 1 0 0 0 1 0\n0 NOFILE\n3 4 0 0 0 1 0 0 0 1 0\n");
    EXPECT_EQ(ParseLDraw(document.files.at("a.ldr")).triangles.size(), 1u);
}

TEST(MpdSubFiles, EachSubFileIsParsedOnceHoweverOftenItIsPlaced) {
    // No part library is given, so only the MPD's own sub-files can be found.
    PartSource source(SplitMpd("0 FILE main.ldr\n0 FILE cube.ldr\n" + FacingQuad(16)), nullptr);
    const PartGeometry* first = source.Find("cube.ldr");
    ASSERT_NE(first, nullptr);
    // The second Find returns the very same pointer, so the geometry was stored and not parsed
    // again.
    EXPECT_EQ(source.Find("cube.ldr"), first);
}

TEST(MpdSubFiles, ASubFileThatPlacesItselfIsLeftOutAndNamed) {
    // loop.ldr places itself in colour 16; its own triangle is drawn once, the self-placement is
    // dropped, and the name is reported once.
    const std::string model = "0 FILE main.ldr\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 loop.ldr\n"
                              "0 FILE loop.ldr\n3 16 0 0 0 1 0 0 0 1 0\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 loop.ldr\n";
    const BuiltScene built = BuildFromText(model);
    EXPECT_EQ(built.scene.triangles.size(), 1u);
    EXPECT_EQ(built.circularParts, std::vector<std::string>{"loop.ldr"});
}

// Lines seven to ten must be skipped: a triangle with nine numbers, a colour "x", and coordinates
// nan and inf. The last line shows that tabs, runs of spaces, "+1", "1e0" and "1.0" are all
// accepted.
TEST(LineTypes, EachLineTypeIsReadAndMalformedLinesAreSkipped) {
    const PartGeometry part = ParseLDraw(
        "0 comment 1 2 3\n"
        "1 4 1 2 3 1 0 0 0 1 0 0 0 1 my part.dat\n"
        "2 24 0 0 0 1 1 1\n"
        "3 16 0 0 0 1 0 0 0 1 0\n"
        "4 16 0 0 0 1 0 0 1 1 0 0 1 0\n"
        "5 24 0 0 0 1 0 0 0 1 0 0 -1 0\n"
        "3 16 0 0 0 1 0 0 0 1\n"
        "2 x 0 0 0 1 1 1\n"
        "3 16 nan 0 0 1 0 0 0 1 0\n"
        "3 16 0 inf 0 1 0 0 0 1 0\n"
        "\t 2   24 0 0 0 +1 1e0 1.0\n");
    ASSERT_EQ(part.references.size(), 1u);
    // The name runs to the end of the line, inner space included.
    EXPECT_EQ(part.references[0].writtenName, "my part.dat");
    EXPECT_DOUBLE_EQ(part.references[0].placement.offset.z, 3.0);
    EXPECT_EQ(part.lines.size(), 2u);
    // Two type 2 lines give two lines; the type 5 line is the one optional line.
    EXPECT_EQ(part.triangles.size(), 3u);  // one triangle and a quad as two
    EXPECT_EQ(part.optionalLines.size(), 1u);
}

TEST(LineTypes, PlacementsCombineDownTheTree) {
    // The sub-file is doubled in size and moved by 100 along x; its own sub-file moves 5 along y.
    const std::string model = "0 FILE main.ldr\n1 4 100 0 0 2 0 0 0 2 0 0 0 2 mid.ldr\n"
                              "0 FILE mid.ldr\n1 16 0 5 0 1 0 0 0 1 0 0 0 1 tri.ldr\n"
                              "0 FILE tri.ldr\n3 16 1 0 0 0 1 0 0 0 1\n";
    const BuiltScene built = BuildFromText(model);
    ASSERT_EQ(built.scene.triangles.size(), 1u);
    // Vertex a (1,0,0) moves to (1,5,0) in mid, then doubles and shifts by 100 to (102,10,0); b
    // (0,1,0) becomes (0,6,0) and then y 12; c (0,0,1) becomes (0,5,1) and then z 2.
    const SceneTriangle& t = built.scene.triangles[0];
    EXPECT_DOUBLE_EQ(t.a.x, 102);
    EXPECT_DOUBLE_EQ(t.a.y, 10);
    EXPECT_DOUBLE_EQ(t.b.y, 12);
    EXPECT_DOUBLE_EQ(t.c.z, 2);
}

TEST(MissingParts, AMissingPartIsABrickSizedGreyBoxInItsPlacementAndNamedOnce) {
    const std::string model = "1 4 100 0 0 2 0 0 0 1 0 0 0 1 Nowhere.dat\n"
                              "1 4 0 0 0 1 0 0 0 1 0 0 0 1 nowhere.DAT\n";
    const BuiltScene built = BuildFromText(model);
    // The two references differ only in case, and only the first spelling is listed.
    EXPECT_EQ(built.missingParts, std::vector<std::string>{"Nowhere.dat"});
    // Each box is twelve triangles and twelve edge lines, and the first twelve triangles are the
    // first box.
    ASSERT_EQ(built.scene.triangles.size(), 24u);  // two boxes of six sides
    EXPECT_EQ(built.scene.lines.size(), 24u);

    std::vector<double> xs, ys, zs;
    for (std::size_t i = 0; i < 12; ++i)
        for (Vec3 p : {built.scene.triangles[i].a, built.scene.triangles[i].b, built.scene.triangles[i].c}) {
            xs.push_back(p.x);
            ys.push_back(p.y);
            zs.push_back(p.z);
        }
    // The first placing doubles x about an offset of 100, so x spans 80 to 120: the box is 20 wide
    // in its own units, 24 high and reaches z 10.
    EXPECT_DOUBLE_EQ(*std::min_element(xs.begin(), xs.end()), 80);
    EXPECT_DOUBLE_EQ(*std::max_element(xs.begin(), xs.end()), 120);
    EXPECT_DOUBLE_EQ(*std::min_element(ys.begin(), ys.end()), 0);
    EXPECT_DOUBLE_EQ(*std::max_element(ys.begin(), ys.end()), 24);
    EXPECT_DOUBLE_EQ(*std::max_element(zs.begin(), zs.end()), 10);
    const Rgb grey = built.scene.triangles[0].colour;
    // Equal channels strictly between 64 and 224: grey, far from both the black and the white
    // background.
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r > 64 && grey.r < 224);
}

TEST(MissingParts, APlaceholderShowsInThePicture) {
    // The centre must be neither white nor tinted, so the placeholder itself is drawn in the
    // picture.
    const QImage image = RenderText("1 4 0 0 0 1 0 0 0 1 0 0 0 1 missing.dat\n");
    const Rgb centre = CentreOf(image);
    EXPECT_NE(centre, kWhite);
    EXPECT_TRUE(centre.r == centre.g && centre.g == centre.b);
}

}  // namespace
}  // namespace kestrum::snapshot::test
