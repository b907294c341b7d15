/*
 * Checks how LoadSettings, SaveSettings and SaveSiteSettings map Settings fields to section and
 * key pairs. The tests use an in-memory store that records each read and write in order. Loading
 * reads the ten keys of kStoreOrder and then the two SITE keys. SaveSettings writes exactly those
 * ten and SaveSiteSettings exactly the two, so each leaves the other's values alone.
 */
#include <gtest/gtest.h>

#include "platform/SettingsIo.h"
#include "tests/support/MemorySettingsStore.h"

namespace kestrum {
namespace {

// These are the ten keys of the folders and LDView dialogs, as section/key, in the order they are
// both read and written.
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

// All twelve fields get distinct values in the aggregate's member order, so a mix-up shows; the
// last two are SetsTable and Owner.
Settings AllOfThem() {
    return Settings{"mpd",  "html", "picture", "thumbs", "listing",  "ldview",
                    "pset", "tset", "640",     "80",     "sets.csv", "Jo"};
}

TEST(LoadSettings, AnEmptyStoreGivesTenEmptyValues) {
    test::MemorySettingsStore store;
    // Starting from filled fields shows that an absent key overwrites its field with empty rather
    // than leaving it.
    Settings settings = AllOfThem();
    LoadSettings(settings, store);
    EXPECT_EQ(settings.MpdPath, "");
    EXPECT_EQ(settings.ListingPath, "");
    EXPECT_EQ(settings.LdviewPath, "");
    EXPECT_EQ(settings.ThumbnailResolution, "");
    EXPECT_EQ(settings.Owner, "");
    std::vector<std::string> readOrder = kStoreOrder;
    // The two SITE keys are read after the ten, Owner before SetsTable.
    readOrder.insert(readOrder.end(), {"SITE/Owner", "SITE/SetsTable"});
    EXPECT_EQ(store.reads, readOrder);
}

TEST(LoadSettings, EachKeyLandsInItsOwnSetting) {
    test::MemorySettingsStore store;
    SaveSettings(AllOfThem(), store);
    SaveSiteSettings(AllOfThem(), store);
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
    EXPECT_EQ(loaded.SetsTable, "sets.csv");
    EXPECT_EQ(loaded.Owner, "Jo");
    // "PATH" is a key of both sections; each keeps its own value.
    EXPECT_EQ(store.values.at("LDVIEW/PATH"), "ldview");
}

// The two dialogs of folders and LDView save their ten, Site Options its own; neither touches the other's.
TEST(SaveSettings, WritesItsKeysInStoreOrderEvenWhenEmptyAndNoOthers) {
    test::MemorySettingsStore store;
    SaveSettings(Settings{}, store);
    std::vector<std::string> written;
    for (const auto& write : store.writes) written.push_back(write.section + "/" + write.key);
    EXPECT_EQ(written, kStoreOrder);
    for (const std::string& key : kStoreOrder) EXPECT_EQ(store.values.at(key), "") << key;

    // Only the record of writes is cleared and the stored values stay, so PATH/MPD below still
    // holds the empty value from the first save.
    store.writes.clear();
    SaveSiteSettings(AllOfThem(), store);
    written.clear();
    for (const auto& write : store.writes) written.push_back(write.section + "/" + write.key);
    EXPECT_EQ(written, (std::vector<std::string>{"SITE/Owner", "SITE/SetsTable"}));
    EXPECT_EQ(store.values.at("PATH/MPD"), "");
}

}  // namespace
}  // namespace kestrum
