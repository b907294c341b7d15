#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/LDrawModel.h"
#include "platform/Settings.h"
#include "render/ImageSizes.h"

namespace kestrum {

// The size a resolution setting stands for: "40", "80", "160", "320", "640"
// or "1280" (exact text) gives that width and three quarters of it as height;
// any other text, the empty one included, names no size, and LDView is then
// given empty -SaveWidth and -SaveHeight values.
std::optional<PixelSize> LookUpImageSize(const std::string& resolution);

// Where LDView is told to save the model's images: the picture folder, "/",
// the model's key and ".png"; the thumbnail adds "_th" before ".png". The key
// names the pages and the pictures they show alike, also for a file name that
// begins or ends with a blank. The "/" is always inserted, so a folder ending
// in "/" gives "//".
std::string PictureImagePath(const cls_LDrawModel& model, const Settings& settings);
std::string ThumbnailImagePath(const cls_LDrawModel& model, const Settings& settings);

// One LDView run that is to write one image.
struct LdviewCommand {
    std::string program;                 // LdviewPath as stored
    std::vector<std::string> arguments;  // the model path, -SaveSnapshot=<image path>, the options
    std::string imagePath;               // the -SaveSnapshot path
    std::optional<PixelSize> size;       // the size asked for, if the setting names one
};

LdviewCommand PictureCommand(const cls_LDrawModel& model, const Settings& settings);
LdviewCommand ThumbnailCommand(const cls_LDrawModel& model, const Settings& settings);

// The command as the user would type it: the program, the quoted model path,
// three blanks, -SaveSnapshot= with the quoted image path, then each further
// argument after one blank. For the log and messages; LDView itself is
// started with the argument list, never through a shell.
std::string CommandText(const LdviewCommand& command);

}  // namespace kestrum
