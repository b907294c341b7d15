#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "catalogue/FileDate.h"
#include "catalogue/LDrawModel.h"
#include "platform/Settings.h"
#include "tests/support/TempDir.h"

namespace kestrum::test {

// When the model files of the tests were last changed: well in the past, so
// anything rendered now is newer.
constexpr std::int64_t kModelTime = 1'700'000'000;

// A site folder with its "picture" and "thumbs" folders, and model files
// that are made on request, as the folder scan would record them.
class PictureRunFixture : public ::testing::Test {
protected:
    PictureRunFixture() {
        settings.HtmlPath = dir.MakeDir("site");
        settings.PicturePath = dir.MakeDir("site/picture");
        settings.ThumbnailPath = dir.MakeDir("site/thumbs");
        settings.PictureSet = "OMR";
        settings.ThumbnailSet = "OMRthumb";
        settings.PictureResolution = "320";
        settings.ThumbnailResolution = "80";
    }

    ModelPtr Model(const std::string& name, std::int64_t modified = kModelTime) {
        const std::string path = dir.Write("models/" + name + ".mpd", "0 FILE " + name + ".ldr\r\n");
        SetModified(path, modified);
        auto model = std::make_shared<cls_LDrawModel>();
        model->strMPDFileName = name;
        model->strMPDFile = name + ".mpd";
        model->strMPDFilePath = path;
        model->strMPDFileDate = FormatFileDate(modified);
        return model;
    }

    std::string PicturePath(const std::string& name) const { return settings.PicturePath + "/" + name + ".png"; }
    std::string ThumbnailPath(const std::string& name) const {
        return settings.ThumbnailPath + "/" + name + "_th.png";
    }

    // Writes a picture in the site's picture folder, last changed at the given moment.
    void PictureAt(const std::string& name, std::int64_t seconds, long nanoseconds = 0) const {
        const std::string path = dir.Write("site/picture/" + name + ".png", "PNG");
        const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                                   {static_cast<time_t>(seconds), nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // Each entry of the change list as its model's name and status.
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        for (const cls_Changed& change : changes)
            statuses.push_back(change.LDrawModel->strMPDFileName + " " + change.strStatus);
        return statuses;
    }

    TempDir dir;
    Settings settings;
    Changes changes;
};

}  // namespace kestrum::test
