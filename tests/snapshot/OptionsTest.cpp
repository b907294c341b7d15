/*
 * Checks ParseSnapshotOptions, which turns a command line into a SnapshotOptions. The first plain
 * argument is the model path, and "-Name=value" options match whatever their case. Anything not
 * understood, or any value that cannot be used, adds a warning and keeps the default rather than
 * failing. The defaults shown are 640 × 480 and zoom 1.
 */
#include <gtest/gtest.h>

#include "snapshot/SnapshotOptions.h"

namespace kestrum::snapshot {
namespace {

TEST(Options, TheArgumentsKestrumPassesAreAllUnderstood) {
    // Every argument as passed, including an empty PreferenceSet and the SaveActualSize and
    // SaveZoomToFit flags, must give no warning.
    const SnapshotOptions options = ParseSnapshotOptions(
        {"/models/6021-1-89.mpd", "-SaveSnapshot=/out/6021-1-89.png", "-PreferenceSet=", "-SaveActualSize=0",
         "-SaveZoomToFit=1", "-SaveWidth=320", "-SaveHeight=240", "-DefaultZoom=0.95",
         "-DefaultMatrix=0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014"});
    EXPECT_TRUE(options.warnings.empty());
    EXPECT_EQ(options.modelPath, "/models/6021-1-89.mpd");
    EXPECT_EQ(options.snapshotPath, "/out/6021-1-89.png");
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 240);
    EXPECT_DOUBLE_EQ(options.zoom, 0.95);
    // The matrix's nine comma-separated values fill m[0] to m[8] in order: m[1] is the second
    // value, m[4] the fifth and m[8] the ninth.
    EXPECT_DOUBLE_EQ(options.matrix.m[1], 0);
    EXPECT_DOUBLE_EQ(options.matrix.m[4], 0.93358);
    EXPECT_DOUBLE_EQ(options.matrix.m[8], 0.66014);
}

TEST(Options, EmptySizesFallBackTo640By480) {
    // An empty value is no error: the default stays, with no warning, unlike "wide" further down.
    const SnapshotOptions options = ParseSnapshotOptions({"m.mpd", "-SaveWidth=", "-SaveHeight="});
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 480);
    EXPECT_TRUE(options.warnings.empty());
}

TEST(Options, NamesIgnoreCase) {
    const SnapshotOptions options = ParseSnapshotOptions({"m.mpd", "-savewidth=80", "-SAVEHEIGHT=60"});
    EXPECT_EQ(options.width, 80);
    EXPECT_EQ(options.height, 60);
}

TEST(Options, UnknownOptionsAndExtraArgumentsAreIgnoredWithAWarning) {
    // The warnings come in argument order, each naming its argument. "-Wireframe" has no '=' at
    // all, and a second plain argument is extra.
    const SnapshotOptions options = ParseSnapshotOptions({"m.mpd", "-Fog=1", "-Wireframe", "second.mpd"});
    EXPECT_EQ(options.modelPath, "m.mpd");
    ASSERT_EQ(options.warnings.size(), 3u);
    EXPECT_NE(options.warnings[0].find("-Fog=1"), std::string::npos);
    EXPECT_NE(options.warnings[1].find("-Wireframe"), std::string::npos);
    EXPECT_NE(options.warnings[2].find("second.mpd"), std::string::npos);
}

TEST(Options, UnusableValuesKeepTheirDefaultsWithAWarning) {
    const SnapshotOptions options = ParseSnapshotOptions(
        {"m.mpd", "-SaveWidth=wide", "-SaveHeight=0", "-DefaultZoom=-1", "-DefaultMatrix=1,0,0,0,1,0,0,0"});
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 480);
    EXPECT_DOUBLE_EQ(options.zoom, 1);
    EXPECT_DOUBLE_EQ(options.matrix.m[0], 1);
    EXPECT_EQ(options.warnings.size(), 4u);
}

TEST(Options, SizesBeyondTheLargestAreRefused) {
    // Too large a width is refused like a bad one: the default stays, with one warning.
    const SnapshotOptions options = ParseSnapshotOptions({"m.mpd", "-SaveWidth=100000"});
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.warnings.size(), 1u);
}

}  // namespace
}  // namespace kestrum::snapshot
