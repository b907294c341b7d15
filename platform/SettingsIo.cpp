/*
 * Maps each stored key to a Settings member through member pointers, so that loading and saving
 * are each one loop over a table. kKeys holds the ten folder and LDView entries and kSiteKeys the
 * two of [SITE]; loading walks both tables, while each save walks one.
 */
#include "platform/SettingsIo.h"

#include <array>

namespace kestrum {

namespace {

struct SettingKey {
    const char* section;
    const char* key;
    // The member this key loads into and saves from; settings.*value reaches it in a given
    // Settings.
    std::string Settings::*value;
};

// Store order: load and save walk these tables from top to bottom.
constexpr std::array<SettingKey, 10> kKeys{{
    {"PATH", "MPD", &Settings::MpdPath},
    {"PATH", "HTML", &Settings::HtmlPath},
    {"PATH", "PICTURE", &Settings::PicturePath},
    {"PATH", "THUMBNAIL", &Settings::ThumbnailPath},
    {"PATH", "LISTING", &Settings::ListingPath},
    {"LDVIEW", "PATH", &Settings::LdviewPath},
    {"LDVIEW", "PICTURESET", &Settings::PictureSet},
    {"LDVIEW", "THUMBNAILSET", &Settings::ThumbnailSet},
    {"LDVIEW", "PICTURERESOLUTION", &Settings::PictureResolution},
    {"LDVIEW", "THUMBNAILRESOLUTION", &Settings::ThumbnailResolution},
}};

constexpr std::array<SettingKey, 2> kSiteKeys{{
    {"SITE", "Owner", &Settings::Owner},
    {"SITE", "SetsTable", &Settings::SetsTable},
}};

}  // namespace

void LoadSettings(Settings& settings, SettingsStore& store) {
    for (const SettingKey& k : kKeys) settings.*k.value = store.Read(k.section, k.key, "");
    for (const SettingKey& k : kSiteKeys) settings.*k.value = store.Read(k.section, k.key, "");
}

void SaveSettings(const Settings& settings, SettingsStore& store) {
    // A Write that throws ends the loop, leaving the earlier keys saved and the later ones as they
    // were.
    for (const SettingKey& k : kKeys) store.Write(k.section, k.key, settings.*k.value);
}

void SaveSiteSettings(const Settings& settings, SettingsStore& store) {
    for (const SettingKey& k : kSiteKeys) store.Write(k.section, k.key, settings.*k.value);
}

}  // namespace kestrum
