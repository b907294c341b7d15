/*
 * Tests how LDraw text becomes a scene. ParseLDraw reads single lines; SplitMpd and PartSource
 * split and cache a model's sub-files; BuildFromText places them through nested transforms and
 * resolves colours 16 and 24 down the tree. ReadLDConfig and BuiltInColours give face, edge and
 * alpha values, while PartLibrary and SearchLibrary locate library files and the library root.
 * Most cases compare triangle and line counts, sets of world coordinates, or colours after InWorld
 * flattens the built scene, and unresolved or self-placing references are checked through the
 * missingParts and circularParts lists.
 */
#include <gtest/gtest.h>

#include <set>

#include "snapshot/LDConfigReader.h"
#include "snapshot/LDrawParser.h"
#include "snapshot/PartLibrary.h"
#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

using kestrum::test::TempDir;

// Both dereference Find's result without a check, so they are called only with codes the built-in
// table holds.
Rgb Face(int code) { return BuiltInColours().Find(code)->face; }
Rgb Edge(int code) { return BuiltInColours().Find(code)->edge; }

TEST(ModelReading, SubFilesArePlacedByNameAndUnknownPartsBecomeBoxesNamedOnce) {
    struct Row {
        const char* what;
        std::string model;
        std::size_t triangles;
        std::vector<std::string> missing, circular;
    };
    // clang-format off
    const Row rows[] = {
        {"the first sub-file is the model, the others are found by name",
         "0 FILE Main Model.ldr\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 Wheel Set.ldr\r\n"
         "1 4 9 0 0 1 0 0 0 1 0 0 0 1 Wheel Set.ldr\r\n0 NOFILE\r\n"
         "0 FILE Wheel Set.ldr\r\n3 16 0 0 0 1 0 0 0 1 0\r\n0 NOFILE\r\n", 2, {}, {}},
        {"references ignore case and read \\ as /",
         "0 FILE main.ldr\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 SUB\\Plate.LDR\n0 FILE sub/plate.ldr\n" + FacingQuad(16), 2, {}, {}},
        {"lines after NOFILE belong to no sub-file",
         "0 FILE a.ldr\n3 4 0 0 0 1 0 0 0 1 0\n0 NOFILE\n3 4 0 0 0 1 0 0 0 1 0\n", 1, {}, {}},
        {"a sub-file that places itself is left out there and named",
         "0 FILE main.ldr\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 loop.ldr\n"
         "0 FILE loop.ldr\n3 16 0 0 0 1 0 0 0 1 0\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 loop.ldr\n", 1, {}, {"loop.ldr"}},
        {"a missing part is a box of twelve triangles, named once however written",
         "1 4 0 0 0 1 0 0 0 1 0 0 0 1 Nowhere.dat\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 nowhere.DAT\n", 24, {"Nowhere.dat"}, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const BuiltScene built = BuildFromText(row.model);
        // Counts per row: two placements of one triangle give 2; a quad gives 2; the triangle
        // after NOFILE adds nothing; loop.ldr's self-placement is skipped, so only its own
        // triangle counts; two spellings of Nowhere.dat give two boxes of 12 but one missing name,
        // kept in its first spelling.
        EXPECT_EQ(InWorld(built.scene).triangles.size(), row.triangles);
        EXPECT_EQ(built.missingParts, row.missing);
        EXPECT_EQ(built.circularParts, row.circular);
    }
}

TEST(ModelReading, EachSubFileIsParsedOnceHoweverOftenItIsPlaced) {
    // Find on the same name twice must return the same pointer, which shows the sub-file is parsed
    // once and then reused.
    PartSource source(SplitMpd("0 FILE main.ldr\n0 FILE cube.ldr\n" + FacingQuad(16)), nullptr);
    const PartGeometry* first = source.Find("cube.ldr");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(source.Find("cube.ldr"), first);
}

TEST(ModelReading, EachLineTypeIsReadAndMalformedLinesAreSkipped) {
    // Accepted lines are the comment, the placement, a line, a triangle, a quad, an optional line,
    // and the last line with leading whitespace and the forms +1, 1e0 and 1.0. Skipped are a
    // triangle with ten fields instead of eleven, a non-numeric colour, and nan or inf
    // coordinates.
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
    EXPECT_EQ(part.references[0].writtenName, "my part.dat");
    // The three numbers after the colour are the offset, so "1 2 3" gives z of 3, and the name
    // keeps its inner space.
    EXPECT_DOUBLE_EQ(part.references[0].placement.offset.z, 3.0);
    // The plain line and the whitespace-padded one.
    EXPECT_EQ(part.lines.size(), 2u);
    EXPECT_EQ(part.triangles.size(), 3u);  // one triangle and a quad as two
    EXPECT_EQ(part.optionalLines.size(), 1u);
}

TEST(ModelReading, AMissingPartIsABrickSizedBoxInItsPlacementAndColourCombinedDownTheTree) {
    // The box, 20 x 24 x 20 with its top at the origin, is moved 5 along x inside a sub-file
    // that is stretched twice along x and three times along y and moved 100 along x, and takes
    // that sub-file's red through its own colour 16.
    const BuiltScene built = BuildFromText(
        "0 FILE main.ldr\n1 4 100 0 0 2 0 0 0 3 0 0 0 1 mid.ldr\n"
        "0 FILE mid.ldr\n1 16 5 0 0 1 0 0 0 1 0 0 0 1 nowhere.dat\n");
    const WorldScene world = InWorld(built.scene);
    ASSERT_EQ(world.triangles.size(), 12u);
    EXPECT_EQ(world.lines.size(), 12u);
    std::set<double> xs, ys, zs;
    for (const WorldTriangle& t : world.triangles)
        for (Vec3 p : t.corners) {
            xs.insert(p.x);
            ys.insert(p.y);
            zs.insert(p.z);
        }
    // The box spans x -10..10, y 0..24, z -10..10. Mid's offset 5 gives x -5..15; main's x scale 2
    // and offset 100 give 2*-5+100 = 90 and 2*15+100 = 130; the y scale 3 gives 0 and 72; z is
    // untouched.
    EXPECT_EQ(xs, (std::set<double>{90, 130}));
    EXPECT_EQ(ys, (std::set<double>{0, 72}));
    EXPECT_EQ(zs, (std::set<double>{-10, 10}));
    // The box's colour 16 takes mid's 16, which in turn takes main's 4, so faces carry red's face
    // and edges red's edge.
    for (const WorldTriangle& t : world.triangles) EXPECT_EQ(t.colour, Face(4));
    for (const WorldLine& l : world.lines) EXPECT_EQ(l.colour, Edge(4));
}

// Builds a type 1 line placing the name at the origin with the identity matrix in the given
// colour.
std::string Placing(int colour, const std::string& name) {
    return "1 " + std::to_string(colour) + " 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\n";
}

TEST(ColourInheritance, SixteenTakesThePlacingColourAndTwentyFourItsEdgeColour) {
    // One triangle in 16 and one line in 24, so each row yields exactly one of each.
    const std::string leafLines = "3 16 0 0 0 1 0 0 0 1 0\n2 24 0 0 0 10 0 0\n";
    const std::string leaf = "0 FILE leaf.ldr\n" + leafLines;
    // Rows give the colours the triangle and the line take.
    struct Row {
        const char* what;
        std::string model;
        Rgb face, edge;
    };
    // clang-format off
    const Row rows[] = {
        {"placed in black", Placing(0, "leaf.ldr") + leaf, Face(0), Edge(0)},
        {"passed down through a level that says 16",
         Placing(36, "middle.ldr") + "0 FILE middle.ldr\n" + Placing(16, "leaf.ldr") + leaf, Face(36), Edge(36)},
        {"an own colour is kept whatever the placing line says",
         Placing(0, "own.ldr") + "0 FILE own.ldr\n3 4 0 0 0 1 0 0 0 1 0\n2 24 0 0 0 10 0 0\n", Face(4), Edge(0)},
        {"the model itself is light grey", leafLines, Face(kModelColour), Edge(kModelColour)},
        {"passed down through a part to its sub-part",
         Placing(36, "part.dat") + "0 FILE part.dat\n" + Placing(16, "sub.dat") + "0 FILE sub.dat\n" + leafLines,
         Face(36), Edge(36)},
        {"a sub-part placed in 24 takes the part's edge colour",
         Placing(4, "part.dat") + "0 FILE part.dat\n" + Placing(24, "sub.dat") + "0 FILE sub.dat\n" + leafLines,
         Edge(4), Edge(4)},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Every row is prefixed with the main FILE line. In the row without a placement, the leaf
        // lines sit in main itself, so 16 and 24 fall back to kModelColour.
        const WorldScene world = InWorld(BuildFromText("0 FILE main.ldr\n" + row.model).scene);
        ASSERT_EQ(world.triangles.size(), 1u);
        ASSERT_EQ(world.lines.size(), 1u);
        // In the own-colour row, the triangle stays red while the line's 24 still takes black's
        // edge. In the last row, 24 on the placement resolves to 4's edge value, and the expected
        // face and edge are then both Edge(4).
        EXPECT_EQ(world.triangles[0].colour, row.face);
        EXPECT_EQ(world.lines[0].colour, row.edge);
    }
    // A part is read once, and each placement still gives it its own colour.
    const WorldScene twice = InWorld(
        BuildFromText("0 FILE main.ldr\n" + Placing(1, "p.dat") + Placing(2, "p.dat") + "0 FILE p.dat\n" + leafLines)
            .scene);
    // Triangles appear in placement order, the first in colour 1 and the second in colour 2.
    ASSERT_EQ(twice.triangles.size(), 2u);
    EXPECT_EQ(twice.triangles[0].colour, Face(1));
    EXPECT_EQ(twice.triangles[1].colour, Face(2));
}

TEST(ColourTable, LDConfigLinesAndDirectColoursGiveFaceAndEdgeColoursAndHowMuchTheyHide) {
    // Lines end in CRLF. Odd gives its edge as code 0, which resolves to Black's value read on an
    // earlier line.
    const ColourTable table = ReadLDConfig(
        "0 LDraw.org Configuration File\r\n"
        "0 !COLOUR Black  CODE   0   VALUE #1B2A34   EDGE #2B4354\r\n"
        "0 !COLOUR Trans_Red CODE 36 VALUE #C91A09 EDGE #880000 ALPHA 128\r\n"
        "0 !COLOUR Odd CODE 99 VALUE #010203 EDGE 0 ALPHA 64\r\n"
        "0 !COLOUR Broken CODE x VALUE #123456 EDGE #000000\r\n");
    EXPECT_EQ(table.Find(0)->face, (Rgb{0x1B, 0x2A, 0x34}));
    EXPECT_EQ(table.Find(0)->edge, (Rgb{0x2B, 0x43, 0x54}));
    EXPECT_EQ(table.Find(36)->face, (Rgb{0xC9, 0x1A, 0x09}));
    // ALPHA says how much a colour hides; without it a colour is opaque.
    EXPECT_EQ(table.Find(36)->alpha, 128);
    EXPECT_EQ(table.Find(99)->alpha, 64);
    EXPECT_EQ(table.Find(0)->alpha, kOpaque);
    EXPECT_EQ(BuiltInColours().Find(47)->alpha, 128);
    EXPECT_EQ(BuiltInColours().Find(4)->alpha, kOpaque);
    // An edge given as a colour code takes that colour's value.
    EXPECT_EQ(table.Find(99)->edge, (Rgb{0x1B, 0x2A, 0x34}));
    // Code 4 is built in but absent from this table, so a read table does not fall back to the
    // built-in colours.
    EXPECT_FALSE(table.Find(4));
    // Without colour lines the table stays empty, and the built-in colours are used instead.
    EXPECT_TRUE(ReadLDConfig("0 just a comment\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 x.dat\n").Empty());
    // A direct colour 0x2RRGGBB carries its own value; an unknown code has none.
    EXPECT_EQ(table.Find(0x2FF8000)->face, (Rgb{0xFF, 0x80, 0x00}));
    EXPECT_FALSE(BuiltInColours().Find(9999));
}

TEST(LibraryLookup, PartsAreFoundInPartsPAndModelsWhateverTheCaseAfterTheModelsOwnSubFiles) {
    TempDir library;
    const std::pair<const char*, const char*> rows[] = {
        {"3001.dat", "parts/3001.DAT"},
        {"s\\3001S01.DAT", "parts/S/3001s01.dat"},
        {"stud.dat", "P/Stud.dat"},
        {"car.ldr", "models/car.ldr"},
    };
    for (const auto& [reference, file] : rows) library.Write(file, "3 16 0 0 0 1 0 0 0 1 0\n");
    library.Write("parts/plate.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\3001s01.dat\n");
    const PartLibrary lookup(library.Path());
    for (const auto& [reference, file] : rows) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(lookup.Find(reference), std::filesystem::path(library.Path(file)));
    }
    // A name in none of the searched folders gives no result.
    EXPECT_FALSE(lookup.Find("3002.dat"));

    // The plate brings its sub-part's triangle; the model's own 3001.dat, a quad, hides the library's.
    const BuiltScene built = BuildFromText(
        "0 FILE main.ldr\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 PLATE.DAT\n"
        "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 FILE 3001.dat\n" +
            FacingQuad(16),
        &lookup);
    EXPECT_TRUE(built.missingParts.empty());
    const WorldScene world = InWorld(built.scene);
    // Three triangles come from one for the plate's sub-part plus two from the model's own quad;
    // the library's 3001.DAT, a single triangle, would have given 2.
    EXPECT_EQ(world.triangles.size(), 3u);
    // The plate comes first, and its sub-part's 16 takes the plate's placing colour 4.
    EXPECT_EQ(world.triangles[0].colour, BuiltInColours().Find(4)->face);
}

TEST(LibraryRoot, LdrawDirComesFirstThenTheHomeFolder) {
    TempDir home;
    const std::string named = home.MakeDir("named");
    const std::string inHome = home.MakeDir("ldraw");
    // An existing directory in the first argument wins; nullptr or a path that does not exist
    // falls back to the ldraw folder under the second argument.
    EXPECT_EQ(SearchLibrary(named.c_str(), home.Path().c_str()).root, std::filesystem::path(named));
    EXPECT_EQ(SearchLibrary(nullptr, home.Path().c_str()).root, std::filesystem::path(inHome));
    EXPECT_EQ(SearchLibrary(home.Path("absent").c_str(), home.Path().c_str()).root, std::filesystem::path(inHome));
}

}  // namespace
}  // namespace kestrum::snapshot::test
