#include "render/LdviewCommandLine.h"

#include <utility>

#include "platform/FileSystem.h"
#include "render/ImageSizes.h"
#include "render/SplitPath.h"

namespace kestrum {

namespace {

// The view LDView looks at the model from: three rows of three, no blanks.
const char* const kDefaultMatrix = "0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

// One LDView snapshot: which image to save, and how.
struct Snapshot {
    std::string imagePath;
    std::string preferenceSet;
    ImageSize size;
};

std::string BaseName(const std::string& modelFilePath) { return SplitPath(modelFilePath).baseName; }

Snapshot PictureSnapshot(const std::string& modelFilePath, const Settings& settings) {
    return {PictureImagePath(modelFilePath, settings), settings.PictureSet,
            LookUpImageSize(settings.PictureResolution)};
}

Snapshot ThumbnailSnapshot(const std::string& modelFilePath, const Settings& settings) {
    return {ThumbnailImagePath(modelFilePath, settings), settings.ThumbnailSet,
            LookUpImageSize(settings.ThumbnailResolution)};
}

// The options after -SaveSnapshot, none of them quoted.
std::vector<std::string> TrailingOptions(const Snapshot& snapshot) {
    return {"-PreferenceSet=" + snapshot.preferenceSet,
            "-SaveActualSize=0",
            "-SaveZoomToFit=1",
            "-SaveWidth=" + snapshot.size.width,
            "-SaveHeight=" + snapshot.size.height,
            "-DefaultZoom=0.95",
            std::string("-DefaultMatrix=") + kDefaultMatrix};
}

std::string CommandLine(const std::string& modelFilePath, const Settings& settings, const Snapshot& snapshot) {
    std::string line =
        settings.LdviewPath + " \"" + modelFilePath + "\"  " + " -SaveSnapshot=\"" + snapshot.imagePath + "\"";
    for (const std::string& option : TrailingOptions(snapshot)) line += " " + option;
    return line;
}

std::vector<std::string> Arguments(const std::string& modelFilePath, const Snapshot& snapshot) {
    std::vector<std::string> arguments{modelFilePath, "-SaveSnapshot=" + snapshot.imagePath};
    for (std::string& option : TrailingOptions(snapshot)) arguments.push_back(std::move(option));
    return arguments;
}

}  // namespace

ImageSize LookUpImageSize(const std::string& resolution) {
    // Exact text: " 320" and "0320" name no size.
    for (const PixelSize& size : kImageSizes)
        if (resolution == std::to_string(size.width)) return {std::to_string(size.width), std::to_string(size.height)};
    return {};
}

std::string PictureImagePath(const std::string& modelFilePath, const Settings& settings) {
    return JoinPath(settings.PicturePath, BaseName(modelFilePath) + ".png");
}

std::string ThumbnailImagePath(const std::string& modelFilePath, const Settings& settings) {
    return JoinPath(settings.ThumbnailPath, BaseName(modelFilePath) + "_th.png");
}

std::string PictureCommandLine(const std::string& modelFilePath, const Settings& settings) {
    return CommandLine(modelFilePath, settings, PictureSnapshot(modelFilePath, settings));
}

std::string ThumbnailCommandLine(const std::string& modelFilePath, const Settings& settings) {
    return CommandLine(modelFilePath, settings, ThumbnailSnapshot(modelFilePath, settings));
}

std::vector<std::string> PictureArguments(const std::string& modelFilePath, const Settings& settings) {
    return Arguments(modelFilePath, PictureSnapshot(modelFilePath, settings));
}

std::vector<std::string> ThumbnailArguments(const std::string& modelFilePath, const Settings& settings) {
    return Arguments(modelFilePath, ThumbnailSnapshot(modelFilePath, settings));
}

}  // namespace kestrum
