#pragma once

#include "platform/SettingsStore.h"
#include "run/modKestrum.h"
#include "window/frmMain.h"

namespace kestrum {

// Start-up: all switches off, the version text, an empty change list, the
// settings from the store, then the main window. The program runs as long as
// the window is open.
void Main(modKestrum& state, SettingsStore& store, frmMain& window);

}  // namespace kestrum
