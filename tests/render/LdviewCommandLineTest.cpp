#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LdviewCommandLine.h"

namespace kestrum {
namespace {

const std::string kModel = "/home/ann/models/10179-1-2007.mpd";
const std::string kMatrix = "0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

const Settings kTypical{.MpdPath = "",
                        .HtmlPath = "",
                        .PicturePath = "/srv/omr/picture",
                        .ThumbnailPath = "/srv/omr/thumbs",
                        .ListingPath = "",
                        .LdviewPath = "/usr/bin/ldview",
                        .PictureSet = "OMR",
                        .ThumbnailSet = "OMRthumb",
                        .PictureResolution = "320",
                        .ThumbnailResolution = "80"};

TEST(SizeTable, OnlyTheSixExactWidthsGiveASize) {
    const std::vector<std::vector<std::string>> rows{
        {"40", "40", "30"},    {"80", "80", "60"},      {"160", "160", "120"}, {"320", "320", "240"},
        {"640", "640", "480"}, {"1280", "1280", "960"}, {"", "", ""},          {"100", "", ""},
        {"320 ", "", ""},      {" 320", "", ""},        {"0320", "", ""},      {"80.0", "", ""}};
    for (const auto& row : rows) {
        const std::optional<PixelSize> size = LookUpImageSize(row[0]);
        const std::vector<std::string> texts =
            size ? std::vector<std::string>{std::to_string(size->width), std::to_string(size->height)}
                 : std::vector<std::string>{"", ""};
        EXPECT_EQ(texts, (std::vector<std::string>{row[1], row[2]})) << "resolution \"" << row[0] << "\"";
    }
}

TEST(CommandLineText, IsExact) {
    EXPECT_EQ(CommandText(PictureCommand(kModel, kTypical)),
              "/usr/bin/ldview \"/home/ann/models/10179-1-2007.mpd\"   "
              "-SaveSnapshot=\"/srv/omr/picture/10179-1-2007.png\" -PreferenceSet=OMR -SaveActualSize=0 "
              "-SaveZoomToFit=1 -SaveWidth=320 -SaveHeight=240 -DefaultZoom=0.95 -DefaultMatrix=" +
                  kMatrix);
    EXPECT_EQ(CommandText(ThumbnailCommand(kModel, kTypical)),
              "/usr/bin/ldview \"/home/ann/models/10179-1-2007.mpd\"   "
              "-SaveSnapshot=\"/srv/omr/thumbs/10179-1-2007_th.png\" -PreferenceSet=OMRthumb -SaveActualSize=0 "
              "-SaveZoomToFit=1 -SaveWidth=80 -SaveHeight=60 -DefaultZoom=0.95 -DefaultMatrix=" +
                  kMatrix);
}

// Blanks in the program, a folder ending in "/" and empty settings all pass into the line as they are.
TEST(CommandLineText, TakesOddSettingsAsTheyAre) {
    Settings settings = kTypical;
    settings.LdviewPath = "/opt/LD View/bin/LDView";
    settings.PicturePath = "/srv/omr/picture/";
    settings.PictureResolution = "";
    settings.PictureSet = "";
    EXPECT_EQ(CommandText(PictureCommand(kModel, settings)),
              "/opt/LD View/bin/LDView \"/home/ann/models/10179-1-2007.mpd\"   "
              "-SaveSnapshot=\"/srv/omr/picture//10179-1-2007.png\" -PreferenceSet= -SaveActualSize=0 "
              "-SaveZoomToFit=1 -SaveWidth= -SaveHeight= -DefaultZoom=0.95 -DefaultMatrix=" +
                  kMatrix);
}

TEST(ArgumentList, IsTheCommandLineSplitWithoutTheProgramAndQuotes) {
    EXPECT_EQ(PictureCommand(kModel, kTypical).arguments,
              (std::vector<std::string>{kModel, "-SaveSnapshot=/srv/omr/picture/10179-1-2007.png", "-PreferenceSet=OMR",
                                        "-SaveActualSize=0", "-SaveZoomToFit=1", "-SaveWidth=320", "-SaveHeight=240",
                                        "-DefaultZoom=0.95", "-DefaultMatrix=" + kMatrix}));
    EXPECT_EQ(
        ThumbnailCommand(kModel, kTypical).arguments,
        (std::vector<std::string>{kModel, "-SaveSnapshot=/srv/omr/thumbs/10179-1-2007_th.png",
                                  "-PreferenceSet=OMRthumb", "-SaveActualSize=0", "-SaveZoomToFit=1", "-SaveWidth=80",
                                  "-SaveHeight=60", "-DefaultZoom=0.95", "-DefaultMatrix=" + kMatrix}));
}

}  // namespace
}  // namespace kestrum
