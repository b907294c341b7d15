#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LdviewCommandLine.h"

namespace kestrum {
namespace {

const std::string kModel = "/home/ann/models/10179-1-2007.mpd";
const std::string kMatrix = "0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

Settings TypicalSettings() {
    Settings settings;
    settings.LdviewPath = "/usr/bin/ldview";
    settings.PicturePath = "/srv/omr/picture";
    settings.ThumbnailPath = "/srv/omr/thumbs";
    settings.PictureSet = "OMR";
    settings.ThumbnailSet = "OMRthumb";
    settings.PictureResolution = "320";
    settings.ThumbnailResolution = "80";
    return settings;
}

TEST(SizeTable, SixWidthsGiveFourByThreeSizes) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"40", "30"}, {"80", "60"}, {"160", "120"}, {"320", "240"}, {"640", "480"}, {"1280", "960"}};
    for (const auto& [width, height] : rows) {
        const ImageSize size = LookUpImageSize(width);
        EXPECT_EQ(size.width, width);
        EXPECT_EQ(size.height, height);
    }
}

TEST(SizeTable, AnythingButTheExactTextGivesEmptySizes) {
    for (const std::string other : {"", "100", "320 ", " 320", "0320", "80.0", "x"}) {
        const ImageSize size = LookUpImageSize(other);
        EXPECT_EQ(size.width, "") << other;
        EXPECT_EQ(size.height, "") << other;
    }
}

TEST(ImagePaths, NamedAfterTheModelFileInTheirOwnFolders) {
    const Settings settings = TypicalSettings();
    EXPECT_EQ(PictureImagePath("/anywhere/x.mpd", settings), "/srv/omr/picture/x.png");
    EXPECT_EQ(ThumbnailImagePath("/anywhere/x.mpd", settings), "/srv/omr/thumbs/x_th.png");
    EXPECT_EQ(PictureImagePath("a.b.mpd", settings), "/srv/omr/picture/a.b.png");
}

TEST(ImagePaths, FolderEndingInSlashGivesDoubleSlash) {
    Settings settings = TypicalSettings();
    settings.PicturePath = "/srv/omr/picture/";
    settings.ThumbnailPath = "/srv/omr/thumbs/";
    EXPECT_EQ(PictureImagePath(kModel, settings), "/srv/omr/picture//10179-1-2007.png");
    EXPECT_EQ(ThumbnailImagePath(kModel, settings), "/srv/omr/thumbs//10179-1-2007_th.png");
    EXPECT_NE(PictureCommandLine(kModel, settings).find("-SaveSnapshot=\"/srv/omr/picture//10179-1-2007.png\""),
              std::string::npos);
}

TEST(CommandLineText, PictureLineIsExact) {
    EXPECT_EQ(PictureCommandLine(kModel, TypicalSettings()),
              "/usr/bin/ldview \"/home/ann/models/10179-1-2007.mpd\"   "
              "-SaveSnapshot=\"/srv/omr/picture/10179-1-2007.png\" -PreferenceSet=OMR -SaveActualSize=0 "
              "-SaveZoomToFit=1 -SaveWidth=320 -SaveHeight=240 -DefaultZoom=0.95 -DefaultMatrix=" +
                  kMatrix);
}

TEST(CommandLineText, ThumbnailLineDiffersInFolderSuffixSetAndSize) {
    EXPECT_EQ(ThumbnailCommandLine(kModel, TypicalSettings()),
              "/usr/bin/ldview \"/home/ann/models/10179-1-2007.mpd\"   "
              "-SaveSnapshot=\"/srv/omr/thumbs/10179-1-2007_th.png\" -PreferenceSet=OMRthumb -SaveActualSize=0 "
              "-SaveZoomToFit=1 -SaveWidth=80 -SaveHeight=60 -DefaultZoom=0.95 -DefaultMatrix=" +
                  kMatrix);
}

TEST(CommandLineText, EmptySizesAndSetLeaveOptionsWithoutValue) {
    Settings settings = TypicalSettings();
    settings.PictureResolution = "";
    settings.PictureSet = "";
    EXPECT_EQ(PictureCommandLine("m.mpd", settings),
              "/usr/bin/ldview \"m.mpd\"   -SaveSnapshot=\"/srv/omr/picture/m.png\" -PreferenceSet= "
              "-SaveActualSize=0 -SaveZoomToFit=1 -SaveWidth= -SaveHeight= -DefaultZoom=0.95 -DefaultMatrix=" +
                  kMatrix);
}

TEST(CommandLineText, LdviewPathWithSpacesOpensTheLineUnquoted) {
    Settings settings = TypicalSettings();
    settings.LdviewPath = "/opt/LD View/bin/LDView";
    EXPECT_EQ(PictureCommandLine(kModel, settings).rfind("/opt/LD View/bin/LDView \"/home/ann/", 0), 0u);
    EXPECT_EQ(PictureArguments(kModel, settings), PictureArguments(kModel, TypicalSettings()));
}

TEST(CommandLineText, MatrixIsTheLastOptionWithSeventyThreeCharacters) {
    const std::string line = PictureCommandLine(kModel, TypicalSettings());
    const std::string option = " -DefaultMatrix=";
    const std::size_t start = line.rfind(option);
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(line.size() - start - option.size(), 73u);
    EXPECT_EQ(line.substr(line.size() - 7), "0.66014");
}

TEST(ArgumentList, PictureArgumentsAreExact) {
    const std::vector<std::string> expected{kModel,
                                            "-SaveSnapshot=/srv/omr/picture/10179-1-2007.png",
                                            "-PreferenceSet=OMR",
                                            "-SaveActualSize=0",
                                            "-SaveZoomToFit=1",
                                            "-SaveWidth=320",
                                            "-SaveHeight=240",
                                            "-DefaultZoom=0.95",
                                            "-DefaultMatrix=" + kMatrix};
    EXPECT_EQ(PictureArguments(kModel, TypicalSettings()), expected);
}

TEST(ArgumentList, ThumbnailArgumentsAreExact) {
    const std::vector<std::string> expected{kModel,
                                            "-SaveSnapshot=/srv/omr/thumbs/10179-1-2007_th.png",
                                            "-PreferenceSet=OMRthumb",
                                            "-SaveActualSize=0",
                                            "-SaveZoomToFit=1",
                                            "-SaveWidth=80",
                                            "-SaveHeight=60",
                                            "-DefaultZoom=0.95",
                                            "-DefaultMatrix=" + kMatrix};
    EXPECT_EQ(ThumbnailArguments(kModel, TypicalSettings()), expected);
}

}  // namespace
}  // namespace kestrum
