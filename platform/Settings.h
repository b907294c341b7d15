#pragma once

#include <string>

namespace kestrum {

// The ten values kept from one start to the next. Empty means not set;
// nothing is trimmed or checked on the way in or out.
struct Settings {
    std::string MpdPath;
    std::string HtmlPath;
    std::string PicturePath;
    std::string ThumbnailPath;
    std::string ListingPath;
    std::string LdviewPath;
    std::string PictureSet;
    std::string ThumbnailSet;
    std::string PictureResolution;
    std::string ThumbnailResolution;
};

}  // namespace kestrum
