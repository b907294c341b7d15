#pragma once

#include "platform/SettingsStore.h"
#include "run/CreateRun.h"

namespace kestrum {

// A run from the command line: the settings read from `store` (and never
// written), then the same Create run as the window's, reporting to the
// terminal through `window` and `services`.
RunOutcome CreateWithoutWindow(const RunOptions& ticked, SettingsStore& store, RunWindow& window,
                               RunServices& services);

}  // namespace kestrum
