#include <gtest/gtest.h>

#include "platform/SettingsIo.h"
#include "tests/support/MemorySettingsStore.h"

namespace kestrum {
namespace {

const std::vector<std::string> kStoreOrder{"PATH/MPD",
                                           "PATH/HTML",
                                           "PATH/PICTURE",
                                           "PATH/THUMBNAIL",
                                           "PATH/LISTING",
                                           "LDVIEW/PATH",
                                           "LDVIEW/PICTURESET",
                                           "LDVIEW/THUMBNAILSET",
                                           "LDVIEW/PICTURERESOLUTION",
                                           "LDVIEW/THUMBNAILRESOLUTION"};

Settings AllTen() {
    return Settings{"mpd", "html", "picture", "thumbs", "listing", "ldview", "pset", "tset", "640", "80"};
}

TEST(LoadSettings, AnEmptyStoreGivesTenEmptyValues) {
    test::MemorySettingsStore store;
    Settings settings = AllTen();
    LoadSettings(settings, store);
    EXPECT_EQ(settings.MpdPath, "");
    EXPECT_EQ(settings.ListingPath, "");
    EXPECT_EQ(settings.LdviewPath, "");
    EXPECT_EQ(settings.ThumbnailResolution, "");
    EXPECT_EQ(store.reads, kStoreOrder);
}

TEST(LoadSettings, EachKeyLandsInItsOwnSetting) {
    test::MemorySettingsStore store;
    SaveSettings(AllTen(), store);
    Settings loaded;
    LoadSettings(loaded, store);
    EXPECT_EQ(loaded.MpdPath, "mpd");
    EXPECT_EQ(loaded.HtmlPath, "html");
    EXPECT_EQ(loaded.PicturePath, "picture");
    EXPECT_EQ(loaded.ThumbnailPath, "thumbs");
    EXPECT_EQ(loaded.ListingPath, "listing");
    EXPECT_EQ(loaded.LdviewPath, "ldview");
    EXPECT_EQ(loaded.PictureSet, "pset");
    EXPECT_EQ(loaded.ThumbnailSet, "tset");
    EXPECT_EQ(loaded.PictureResolution, "640");
    EXPECT_EQ(loaded.ThumbnailResolution, "80");
    // "PATH" is a key of both sections; each keeps its own value.
    EXPECT_EQ(store.values.at("LDVIEW/PATH"), "ldview");
}

TEST(SaveSettings, WritesAllTenKeysInStoreOrderEvenWhenEmpty) {
    test::MemorySettingsStore store;
    SaveSettings(Settings{}, store);
    std::vector<std::string> written;
    for (const auto& write : store.writes) written.push_back(write.section + "/" + write.key);
    EXPECT_EQ(written, kStoreOrder);
    for (const std::string& key : kStoreOrder) EXPECT_EQ(store.values.at(key), "") << key;
}

}  // namespace
}  // namespace kestrum
