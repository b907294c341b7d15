#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>

#include "tests/snapshot/RunProgram.h"
#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

using kestrum::test::TempDir;

const char* const kKestrumMatrix =
    "-DefaultMatrix=0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

// Each run gets an empty parts library, so whatever library this machine has plays no part.
class SnapshotProgram : public ::testing::Test {
protected:
    ProgramResult Run(const std::vector<std::string>& arguments) {
        return RunSnapshotProgram(arguments, {{"LDRAWDIR", work_.MakeDir("ldraw")}, {"HOME", work_.Path()}},
                                  work_.Path("stderr.txt"));
    }
    // The argument list exactly as Kestrum builds it, for the given size texts.
    std::vector<std::string> KestrumArguments(const std::string& model, const std::string& picture,
                                              const std::string& width, const std::string& height) {
        return {model, "-SaveSnapshot=" + picture, "-PreferenceSet=", "-SaveActualSize=0", "-SaveZoomToFit=1",
                "-SaveWidth=" + width, "-SaveHeight=" + height, "-DefaultZoom=0.95", kKestrumMatrix};
    }

    TempDir work_;
};

TEST_F(SnapshotProgram, ThePictureHasExactlyTheSizeAskedFor) {
    const std::string model = work_.Write("quad.mpd", "0 FILE quad.ldr\n" + FacingQuad(4));
    for (const auto& [width, height] :
         {std::pair{40, 30}, {80, 60}, {160, 120}, {320, 240}, {640, 480}, {1280, 960}}) {
        const std::string picture = work_.Path("quad-" + std::to_string(width) + ".png");
        const ProgramResult result =
            Run(KestrumArguments(model, picture, std::to_string(width), std::to_string(height)));
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        const QImage image(QString::fromStdString(picture), "png");
        EXPECT_EQ(image.size(), QSize(width, height));
    }
}

TEST_F(SnapshotProgram, EmptySizesGiveA640By480Picture) {
    const std::string model = work_.Write("quad.mpd", FacingQuad(4));
    const std::string picture = work_.Path("quad.png");
    ASSERT_EQ(Run(KestrumArguments(model, picture, "", "")).exitCode, 0);
    EXPECT_EQ(QImage(QString::fromStdString(picture), "png").size(), QSize(640, 480));
}

TEST_F(SnapshotProgram, AMissingModelExitsWithOneAndWritesNothing) {
    const std::string picture = work_.Path("absent.png");
    const ProgramResult result = Run(KestrumArguments(work_.Path("absent.mpd"), picture, "80", "60"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("absent.mpd"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work_.Path()), {}), 2);  // ldraw/, stderr.txt
}

TEST_F(SnapshotProgram, AFolderGivenAsTheModelExitsWithOne) {
    const std::string picture = work_.Path("folder.png");
    EXPECT_EQ(Run(KestrumArguments(work_.MakeDir("models"), picture, "80", "60")).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST_F(SnapshotProgram, APictureThatCannotBeWrittenExitsWithOne) {
    const std::string model = work_.Write("quad.mpd", FacingQuad(4));
    const ProgramResult result = Run(KestrumArguments(model, work_.Path("no-such-folder/quad.png"), "80", "60"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("no-such-folder/quad.png"), std::string::npos);
}

TEST_F(SnapshotProgram, WithoutAPicturePathNothingIsDrawn) {
    const std::string model = work_.Write("quad.mpd", FacingQuad(4));
    const ProgramResult result = Run({model});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("-SaveSnapshot="), std::string::npos);
}

TEST_F(SnapshotProgram, MissingPartsAreNamedOnceOnStandardError) {
    const std::string model = work_.Write("bricks.mpd", "0 FILE bricks.ldr\n"
                                                        "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n"
                                                        "1 1 40 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
    const std::string picture = work_.Path("bricks.png");
    const ProgramResult result = Run(KestrumArguments(model, picture, "80", "60"));
    EXPECT_EQ(result.exitCode, 0);
    const std::size_t first = result.errors.find("3001.dat");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(result.errors.find("3001.dat", first + 1), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST_F(SnapshotProgram, PartsComeFromTheLibraryThatLdrawDirNames) {
    const std::string library = work_.MakeDir("ldraw");
    work_.Write("ldraw/parts/tile.dat", FacingQuad(16));
    const std::string model = work_.Write("tile.mpd", "1 1 0 0 0 1 0 0 0 1 0 0 0 1 TILE.DAT\n");
    const std::string picture = work_.Path("tile.png");
    const ProgramResult result = RunSnapshotProgram(
        {model, "-SaveSnapshot=" + picture, "-SaveWidth=80", "-SaveHeight=60"}, {{"LDRAWDIR", library}},
        work_.Path("stderr.txt"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(IsBluish(CentreOf(QImage(QString::fromStdString(picture), "png"))));
}

TEST_F(SnapshotProgram, TheLibrarysColourListReplacesTheBuiltInColours) {
    const std::string library = work_.MakeDir("ldraw");
    work_.Write("ldraw/LDConfig.ldr", "0 !COLOUR Not_Red CODE 4 VALUE #00A000 EDGE #333333\n");
    const std::string model = work_.Write("quad.mpd", FacingQuad(4));
    const std::string picture = work_.Path("quad.png");
    ASSERT_EQ(RunSnapshotProgram({model, "-SaveSnapshot=" + picture, "-SaveWidth=80", "-SaveHeight=60"},
                                 {{"LDRAWDIR", library}}, work_.Path("stderr.txt"))
                  .exitCode,
              0);
    EXPECT_TRUE(IsGreenish(CentreOf(QImage(QString::fromStdString(picture), "png"))));
}

TEST_F(SnapshotProgram, UnknownOptionsAreIgnoredWithAWarning) {
    const std::string model = work_.Write("quad.mpd", FacingQuad(4));
    const std::string picture = work_.Path("quad.png");
    const ProgramResult result = Run({model, "-SaveSnapshot=" + picture, "-Fog=1", "-SaveWidth=40", "-SaveHeight=30"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.errors.find("-Fog=1"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
}  // namespace kestrum::snapshot::test
