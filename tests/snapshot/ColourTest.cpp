/*
 * Checks how colour codes resolve while a model is built: code 16 takes the colour of the line
 * that places the sub-file, 24 takes that colour's edge, a sub-file's own code wins, and 16 at the
 * top level gives the model colour. It also checks that the built-in table answers direct colours,
 * and how ReadLDConfig turns colour lines into face and edge values. The support helpers build a
 * scene from MPD text (BuildFromText), or render it (RenderText) and sample the picture's centre.
 */
#include <gtest/gtest.h>

#include "snapshot/LDConfigReader.h"
#include "tests/snapshot/SnapshotTestSupport.h"

namespace kestrum::snapshot::test {
namespace {

// A type 1 line placing `name` at the origin with the identity matrix, so the colour is the only
// thing that differs between placings.
std::string Placing(int colour, const std::string& name) {
    return "1 " + std::to_string(colour) + " 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\n";
}

// The same sub-file is placed in colour 4 and then in 1, and the centre follows the placing line
// each time, so the quad's 16 has no colour of its own.
TEST(ColourInheritance, ColourSixteenTakesTheColourOfThePlacingLine) {
    const std::string subFile = "0 FILE plate.ldr\n" + FacingQuad(16) + "0 NOFILE\n";
    EXPECT_TRUE(IsReddish(CentreOf(RenderText("0 FILE main.ldr\n" + Placing(4, "plate.ldr") + "0 NOFILE\n" + subFile))));
    EXPECT_TRUE(IsBluish(CentreOf(RenderText("0 FILE main.ldr\n" + Placing(1, "plate.ldr") + "0 NOFILE\n" + subFile))));
}

TEST(ColourInheritance, ColourSixteenPassesDownThroughSeveralLevels) {
    // Colour 2 is given only at the top; middle passes it on with its own 16, and the plate's 16
    // must still resolve to green two levels down.
    const std::string model = "0 FILE main.ldr\n" + Placing(2, "middle.ldr") + "0 FILE middle.ldr\n" +
                              Placing(16, "plate.ldr") + "0 FILE plate.ldr\n" + FacingQuad(16);
    EXPECT_TRUE(IsGreenish(CentreOf(RenderText(model))));
}

TEST(ColourInheritance, AnOwnColourIsKeptWhateverThePlacingLineSays) {
    const std::string model = "0 FILE main.ldr\n" + Placing(1, "plate.ldr") + "0 FILE plate.ldr\n" + FacingQuad(4);
    EXPECT_TRUE(IsReddish(CentreOf(RenderText(model))));
}

// The NE check matters as well as the EQ: only when edge and face differ does the test show that
// 24 picked the edge.
TEST(ColourInheritance, ColourTwentyFourIsTheEdgeColourOfTheInheritedColour) {
    const std::string model = "0 FILE main.ldr\n" + Placing(0, "edge.ldr") + "0 FILE edge.ldr\n2 24 0 0 0 10 0 0\n";
    const BuiltScene built = BuildFromText(model);
    ASSERT_EQ(built.scene.lines.size(), 1u);
    EXPECT_EQ(built.scene.lines[0].colour, BuiltInColours().Find(0)->edge);
    EXPECT_NE(built.scene.lines[0].colour, BuiltInColours().Find(0)->face);
}

// With no placing line above it, 16 falls back to kModelColour's face.
TEST(ColourInheritance, TheModelItselfIsLightGreyWhereItSaysSixteen) {
    const BuiltScene built = BuildFromText("3 16 0 0 0 1 0 0 0 1 0\n");
    ASSERT_EQ(built.scene.triangles.size(), 1u);
    EXPECT_EQ(built.scene.triangles[0].colour, BuiltInColours().Find(kModelColour)->face);
}

// A code in direct form needs no entry of its own, since its face comes from the code itself; an
// ordinary code with no entry, such as 9999, gives an empty optional.
TEST(ColourTable, DirectColoursCarryTheirOwnValue) {
    const std::optional<ColourEntry> entry = BuiltInColours().Find(0x2FF8000);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->face, (Rgb{0xFF, 0x80, 0x00}));
    EXPECT_FALSE(BuiltInColours().Find(9999));
}

TEST(LDConfig, ColourLinesGiveFaceAndEdgeColours) {
    // CRLF endings, runs of spaces between fields, an ALPHA field, an edge written as a colour
    // code, and a CODE that is not a number.
    const ColourTable table = ReadLDConfig(
        "0 LDraw.org Configuration File\r\n"
        "0 !COLOUR Black  CODE   0   VALUE #1B2A34   EDGE #2B4354\r\n"
        "0 !COLOUR Trans_Red CODE 36 VALUE #C91A09 EDGE #880000 ALPHA 128\r\n"
        "0 !COLOUR Odd CODE 99 VALUE #010203 EDGE 0\r\n"
        "0 !COLOUR Broken CODE x VALUE #123456 EDGE #000000\r\n");
    EXPECT_EQ(table.Find(0)->face, (Rgb{0x1B, 0x2A, 0x34}));
    EXPECT_EQ(table.Find(0)->edge, (Rgb{0x2B, 0x43, 0x54}));
    EXPECT_EQ(table.Find(36)->face, (Rgb{0xC9, 0x1A, 0x09}));
    // An edge given as a colour code takes that colour's value.
    EXPECT_EQ(table.Find(99)->edge, (Rgb{0x1B, 0x2A, 0x34}));
    // Code 4 is absent even though the built-in colours have it: a table read from LDConfig holds
    // only what was read.
    EXPECT_FALSE(table.Find(4));
}

TEST(LDConfig, TextWithoutColourLinesGivesAnEmptyTable) {
    // Neither a type 0 comment nor a type 1 line counts as a colour line.
    EXPECT_TRUE(ReadLDConfig("0 just a comment\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 x.dat\n").Empty());
}

}  // namespace
}  // namespace kestrum::snapshot::test
