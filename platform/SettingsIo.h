#pragma once

#include "platform/Settings.h"
#include "platform/SettingsStore.h"

namespace kestrum {

// Reads every setting; an absent key reads as empty text.
void LoadSettings(Settings& settings, SettingsStore& store);

// Writes the ten settings of the folders and LDView, the folders first; the
// section [SITE] is left as it is.
void SaveSettings(const Settings& settings, SettingsStore& store);

// Writes the settings of the section [SITE] alone.
void SaveSiteSettings(const Settings& settings, SettingsStore& store);

}  // namespace kestrum
