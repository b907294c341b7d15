#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "render/ImageSizes.h"

namespace kestrum {

// The size a resolution setting stands for: "40", "80", "160", "320", "640"
// or "1280" (exact text) gives that width and three quarters of it as height;
// any other text, the empty one included, names no size, and LDView is then
// given empty -SaveWidth and -SaveHeight values.
std::optional<PixelSize> LookUpImageSize(const std::string& resolution);

// Where LDView is told to save the model's images: the picture folder, "/",
// the model file's base name and ".png"; the thumbnail adds "_th" before ".png".
// The "/" is always inserted, so a folder ending in "/" gives "//".
std::string PictureImagePath(const std::string& modelFilePath, const Settings& settings);
std::string ThumbnailImagePath(const std::string& modelFilePath, const Settings& settings);

// One LDView run that is to write one image.
struct LdviewCommand {
    std::string program;                 // LdviewPath as stored
    std::vector<std::string> arguments;  // the model path, -SaveSnapshot=<image path>, the options
    std::string imagePath;               // the -SaveSnapshot path
    std::optional<PixelSize> size;       // the size asked for, if the setting names one
};

LdviewCommand PictureCommand(const std::string& modelFilePath, const Settings& settings);
LdviewCommand ThumbnailCommand(const std::string& modelFilePath, const Settings& settings);

// The command as the user would type it: the program, the quoted model path,
// three blanks, -SaveSnapshot= with the quoted image path, then each further
// argument after one blank. For the log and messages; LDView itself is
// started with the argument list, never through a shell.
std::string CommandText(const LdviewCommand& command);

}  // namespace kestrum
