#pragma once

#include "platform/SettingsStore.h"
#include "run/CreateRun.h"

namespace kestrum {

// A run from the command line: the settings read from `store` (and never
// written), then the same Create run as the window's, reporting to the
// terminal through `host` and `services`.
RunOutcome CreateWithoutWindow(const RunOptions& ticked, const RunChoices& choices, SettingsStore& store, RunHost& host,
                               RunServices& services);

}  // namespace kestrum
