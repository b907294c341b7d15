#pragma once

#include "platform/Settings.h"
#include "platform/SettingsStore.h"

namespace kestrum {

// Reads all ten settings; an absent key reads as empty text.
void LoadSettings(Settings& settings, SettingsStore& store);

// Writes all ten settings, the folders first, then the LDView values.
void SaveSettings(const Settings& settings, SettingsStore& store);

}  // namespace kestrum
