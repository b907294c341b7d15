/*
 * Tests how a model record and Settings become LDView runs. LookUpImageSize turns a resolution
 * text into a pixel size. PictureCommand and ThumbnailCommand build a command whose argument list
 * is handed to the program. CommandText joins a command into one line, with the program first and
 * the paths quoted. PictureImagePath and ThumbnailImagePath give the snapshot paths. Expected
 * lines are compared whole, so any change in option order, spacing or quoting must be matched
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LdviewCommandLine.h"

namespace kestrum {
namespace {

const std::string kModelFile = "/home/ann/models/10179-1-2007.mpd";

// Sets only the file path and the key. The ImagePaths test shows that the key, not the file name
// inside the path, decides the image names.
cls_LDrawModel ModelFile(const std::string& path, const std::string& key) {
    cls_LDrawModel model;
    model.strMPDFilePath = path;
    model.strMPDFileName = key;
    return model;
}
const cls_LDrawModel kModel = ModelFile(kModelFile, "10179-1-2007");
const std::string kMatrix = "0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

// The folders, preference sets and resolutions here are the values the expected lines below are
// built from. Through the size table, "320" becomes 320 x 240 and "80" becomes 80 x 60.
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
    // Each row holds a resolution text, then the expected width and height, with two empty texts
    // meaning no size. Only an exact match counts: a trailing or leading blank, a leading zero,
    // "80.0", the empty text and the unlisted "100" all give none.
    const std::vector<std::vector<std::string>> rows{
        {"40", "40", "30"},    {"80", "80", "60"},      {"160", "160", "120"}, {"320", "320", "240"},
        {"640", "640", "480"}, {"1280", "1280", "960"}, {"", "", ""},          {"100", "", ""},
        {"320 ", "", ""},      {" 320", "", ""},        {"0320", "", ""},      {"80.0", "", ""}};
    for (const auto& row : rows) {
        const std::optional<PixelSize> size = LookUpImageSize(row[0]);
        // Turns a missing size into two empty texts, so that every row is checked by one
        // comparison and the failing resolution appears in the message.
        const std::vector<std::string> texts =
            size ? std::vector<std::string>{std::to_string(size->width), std::to_string(size->height)}
                 : std::vector<std::string>{"", ""};
        EXPECT_EQ(texts, (std::vector<std::string>{row[1], row[2]})) << "resolution \"" << row[0] << "\"";
    }
}

// The program is unquoted, the quoted model path is followed by three blanks, and the snapshot
// path is quoted. The picture goes to PicturePath/key.png and the thumbnail to
// ThumbnailPath/key_th.png.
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
    // Each setting is copied in as it stands. The blank in the program path gets no quotes, the
    // trailing "/" gives "//" in the snapshot path, and an empty resolution leaves -SaveWidth= and
    // -SaveHeight= with no value.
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
    // Unlike CommandText, the list leaves out the program, puts no quotes around paths and has no
    // run of blanks. The model file comes first, unchanged.
    EXPECT_EQ(PictureCommand(kModel, kTypical).arguments,
              (std::vector<std::string>{kModelFile, "-SaveSnapshot=/srv/omr/picture/10179-1-2007.png",
                                        "-PreferenceSet=OMR", "-SaveActualSize=0", "-SaveZoomToFit=1", "-SaveWidth=320",
                                        "-SaveHeight=240", "-DefaultZoom=0.95", "-DefaultMatrix=" + kMatrix}));
    EXPECT_EQ(
        ThumbnailCommand(kModel, kTypical).arguments,
        (std::vector<std::string>{kModelFile, "-SaveSnapshot=/srv/omr/thumbs/10179-1-2007_th.png",
                                  "-PreferenceSet=OMRthumb", "-SaveActualSize=0", "-SaveZoomToFit=1", "-SaveWidth=80",
                                  "-SaveHeight=60", "-DefaultZoom=0.95", "-DefaultMatrix=" + kMatrix}));
}

// The images are named after the model's key, as the pages and the freshness test name them: a file
// name with blanks at its ends, or without a dot before "mpd", gives the same names everywhere.
TEST(ImagePaths, AreNamedAfterTheModelsKey) {
    // Each pair is a model path and the key given for it. Both image names follow the key, while
    // the first argument stays the path exactly as written, blanks and all.
    const std::pair<const char*, const char*> files[] = {
        {"/models/ x.mpd", "x"}, {"/models/x.mpd ", "x"}, {"/models/samplempd", "sampl"}, {"/models/a.b.mpd", "a.b"}};
    for (const auto& [path, key] : files) {
        EXPECT_EQ(PictureImagePath(ModelFile(path, key), kTypical), "/srv/omr/picture/" + std::string(key) + ".png");
        EXPECT_EQ(ThumbnailImagePath(ModelFile(path, key), kTypical),
                  "/srv/omr/thumbs/" + std::string(key) + "_th.png");
        EXPECT_EQ(PictureCommand(ModelFile(path, key), kTypical).arguments.front(), path) << "the model file as it is";
    }
}

}  // namespace
}  // namespace kestrum
