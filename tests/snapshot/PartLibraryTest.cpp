/*
 * Checks how PartLibrary finds parts and how FindLibraryRoot chooses a library folder. Lookups
 * reach files under parts/, parts/s, p and models whatever their case and separator. A library
 * part placed in a model is built together with its own sub-parts, and a sub-file inside the model
 * is used before a library part of the same name. The root is the named folder when it exists, and
 * otherwise the home folder's ldraw.
 */
#include <gtest/gtest.h>

#include "snapshot/PartLibrary.h"
#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

using kestrum::test::TempDir;

TEST(LibraryLookup, PartsAreFoundInPartsPAndModelsWhateverTheCase) {
    TempDir library;
    library.Write("parts/3001.DAT", "3 16 0 0 0 1 0 0 0 1 0\n");
    library.Write("parts/S/3001s01.dat", "3 16 0 0 0 1 0 0 0 1 0\n");
    library.Write("P/Stud.dat", "3 16 0 0 0 1 0 0 0 1 0\n");
    library.Write("models/car.ldr", "3 16 0 0 0 1 0 0 0 1 0\n");
    const PartLibrary lookup(library.Path());
    EXPECT_EQ(lookup.Find("3001.dat"), std::filesystem::path(library.Path("parts/3001.DAT")));
    // The name uses a backslash and other letter cases than the file on disk, and still finds it.
    EXPECT_EQ(lookup.Find("s\\3001S01.DAT"), std::filesystem::path(library.Path("parts/S/3001s01.dat")));
    EXPECT_EQ(lookup.Find("stud.dat"), std::filesystem::path(library.Path("P/Stud.dat")));
    EXPECT_EQ(lookup.Find("car.ldr"), std::filesystem::path(library.Path("models/car.ldr")));
    // A name with no file behind it gives an empty result.
    EXPECT_FALSE(lookup.Find("3002.dat"));
}

TEST(LibraryLookup, APlacedLibraryPartIsDrawnWithItsOwnSubParts) {
    TempDir library;
    library.Write("parts/plate.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\half.dat\n");
    library.Write("parts/s/half.dat", FacingQuad(16));
    const PartLibrary lookup(library.Path());
    // The placement's colour 4 takes the place of the sub-part's colour 16, so both triangles come
    // out in colour 4.
    const BuiltScene built = BuildFromText("1 4 0 0 0 1 0 0 0 1 0 0 0 1 PLATE.DAT\n", &lookup);
    EXPECT_TRUE(built.missingParts.empty());
    EXPECT_EQ(built.scene.triangles.size(), 2u);
    EXPECT_EQ(built.scene.triangles[0].colour, BuiltInColours().Find(4)->face);
}

TEST(LibraryLookup, TheModelsOwnSubFileComesBeforeALibraryPartOfTheSameName) {
    TempDir library;
    library.Write("parts/3001.dat", "3 16 0 0 0 1 0 0 0 1 0\n");
    const PartLibrary lookup(library.Path());
    const std::string model = "0 FILE main.ldr\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 FILE 3001.dat\n" + FacingQuad(16);
    // Two triangles come from the model's own quad; the library's file would have given one.
    EXPECT_EQ(BuildFromText(model, &lookup).scene.triangles.size(), 2u);
}

TEST(LibraryRoot, LdrawDirComesFirstThenTheHomeFolder) {
    TempDir home;
    const std::string named = home.MakeDir("named");
    const std::string inHome = home.MakeDir("ldraw");
    EXPECT_EQ(FindLibraryRoot(named.c_str(), home.Path().c_str()), std::filesystem::path(named));
    EXPECT_EQ(FindLibraryRoot(nullptr, home.Path().c_str()), std::filesystem::path(inHome));
    // A named folder that does not exist falls back to the home folder's ldraw, as a null name
    // does.
    EXPECT_EQ(FindLibraryRoot(home.Path("absent").c_str(), home.Path().c_str()), std::filesystem::path(inHome));
}

}  // namespace
}  // namespace kestrum::snapshot::test
