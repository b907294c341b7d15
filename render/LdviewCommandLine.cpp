/*
 * Builds the argument list for one LDView run per image from the settings. MakeCommand fills in
 * the options common to both images, and PictureCommand and ThumbnailCommand differ only in the
 * image path, preference set and resolution they pass to it. CommandText turns such a command back
 * into a line for the log, relying on the model path and the -SaveSnapshot argument coming first
 * and second.
 */
#include "render/LdviewCommandLine.h"

#include <string_view>

#include "catalogue/SitePictures.h"
#include "platform/FileSystem.h"

namespace kestrum {

namespace {

// The view LDView looks at the model from: three rows of three, no blanks.
const char* const kDefaultMatrix = "0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

constexpr std::string_view kSaveSnapshot = "-SaveSnapshot=";

LdviewCommand MakeCommand(const std::string& modelFilePath, const Settings& settings, std::string imagePath,
                          const std::string& preferenceSet, const std::string& resolution) {
    // An unknown resolution is not refused here; the width and height are then passed empty, e.g.
    // "300" gives -SaveWidth= and -SaveHeight=.
    const std::optional<PixelSize> size = LookUpImageSize(resolution);
    LdviewCommand command{settings.LdviewPath, {}, std::move(imagePath), size};
    // The order is fixed: CommandText reads the model path at index 0 and the snapshot at index 1.
    command.arguments = {modelFilePath,
                         std::string(kSaveSnapshot) + command.imagePath,
                         "-PreferenceSet=" + preferenceSet,
                         "-SaveActualSize=0",
                         "-SaveZoomToFit=1",
                         "-SaveWidth=" + (size ? std::to_string(size->width) : ""),
                         "-SaveHeight=" + (size ? std::to_string(size->height) : ""),
                         "-DefaultZoom=0.95",
                         std::string("-DefaultMatrix=") + kDefaultMatrix};
    return command;
}

}  // namespace

std::optional<PixelSize> LookUpImageSize(const std::string& resolution) {
    // Exact text: " 320" and "0320" name no size.
    for (const PixelSize& size : kImageSizes)
        if (resolution == std::to_string(size.width)) return size;
    return std::nullopt;
}

std::string PictureImagePath(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(settings.PicturePath, PictureFileName(model.strMPDFileName));
}

std::string ThumbnailImagePath(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(settings.ThumbnailPath, ThumbnailFileName(model.strMPDFileName));
}

LdviewCommand PictureCommand(const cls_LDrawModel& model, const Settings& settings) {
    return MakeCommand(model.strMPDFilePath, settings, PictureImagePath(model, settings), settings.PictureSet,
                       settings.PictureResolution);
}

LdviewCommand ThumbnailCommand(const cls_LDrawModel& model, const Settings& settings) {
    return MakeCommand(model.strMPDFilePath, settings, ThumbnailImagePath(model, settings), settings.ThumbnailSet,
                       settings.ThumbnailResolution);
}

std::string CommandText(const LdviewCommand& command) {
    const std::vector<std::string>& arguments = command.arguments;
    // Cuts the "-SaveSnapshot=" prefix off the second argument so that the path alone can be
    // quoted.
    const std::string_view imagePath = std::string_view(arguments[1]).substr(kSaveSnapshot.size());
    std::string text = command.program + " \"" + arguments[0] + "\"   " + std::string(kSaveSnapshot) + "\"" +
                       std::string(imagePath) + "\"";
    // Options from the third on are appended unquoted.
    for (std::size_t i = 2; i < arguments.size(); ++i) text += " " + arguments[i];
    return text;
}

}  // namespace kestrum
