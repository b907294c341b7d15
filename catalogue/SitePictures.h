#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// Where the site keeps a model's picture and thumbnail, relative to its pages:
// the pages link them there, and whether a model must be rendered is judged by
// what lies there.
inline constexpr std::string_view kPictureFolder = "picture";
inline constexpr std::string_view kThumbnailFolder = "thumbs";
inline constexpr std::string_view kPictureSuffix = ".png";
inline constexpr std::string_view kThumbnailSuffix = "_th.png";

// "x.png" and "x_th.png" for the model "x".
inline std::string PictureFileName(std::string_view model) { return std::string(model).append(kPictureSuffix); }
inline std::string ThumbnailFileName(std::string_view model) { return std::string(model).append(kThumbnailSuffix); }

// "picture/x.png" and "thumbs/x_th.png", seen from the pages; `model` as it is
// to appear there (a link's text is escaped for URLs).
inline std::string PictureAddress(std::string_view model) {
    return std::string(kPictureFolder).append("/").append(PictureFileName(model));
}
inline std::string ThumbnailAddress(std::string_view model) {
    return std::string(kThumbnailFolder).append("/").append(ThumbnailFileName(model));
}

}  // namespace kestrum
