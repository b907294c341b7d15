#pragma once

#include <string>

namespace kestrum {

// The values kept from one start to the next: the ten of the folders and
// LDView, and those of the site. Empty means not set; nothing is trimmed or
// checked on the way in or out. A path may begin with "~/" (see
// ExpandedSettings).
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
    std::string SetsTable{};  // a table of sets in Rebrickable's layout, which gives the years file names lack
    std::string Owner{};      // the keeper the pages name; empty: the account's own name
};

}  // namespace kestrum
