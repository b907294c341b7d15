#pragma once

#include <string>
#include <vector>

#include "platform/Settings.h"

namespace kestrum {

// Width and height texts for LDView's -SaveWidth and -SaveHeight options.
struct ImageSize {
    std::string width, height;
};

// The size a resolution setting stands for: "40", "80", "160", "320", "640"
// or "1280" (exact text) gives that width and three quarters of it as height;
// any other text, the empty one included, gives empty width and height.
ImageSize LookUpImageSize(const std::string& resolution);

// Where LDView is told to save the model's images: the picture folder, "/",
// the model file's base name and ".png"; the thumbnail adds "_th" before ".png".
// The "/" is always inserted, so a folder ending in "/" gives "//".
std::string PictureImagePath(const std::string& modelFilePath, const Settings& settings);
std::string ThumbnailImagePath(const std::string& modelFilePath, const Settings& settings);

// The LDView command lines as the user would type them: the program, the
// quoted model path, three blanks, the quoted -SaveSnapshot path, then each
// further option after one blank. For messages; LDView itself is started
// with the argument lists below, never through a shell.
std::string PictureCommandLine(const std::string& modelFilePath, const Settings& settings);
std::string ThumbnailCommandLine(const std::string& modelFilePath, const Settings& settings);

// The arguments LDView is started with (the program is LdviewPath as a
// whole): the same line split at its blanks, its quotes honoured and removed.
std::vector<std::string> PictureArguments(const std::string& modelFilePath, const Settings& settings);
std::vector<std::string> ThumbnailArguments(const std::string& modelFilePath, const Settings& settings);

}  // namespace kestrum
