#pragma once

#include <string>

#include "app/Console.h"
#include "app/CreateRun.h"
#include "platform/SettingsStore.h"

namespace kestrum {

// A run from the command line: the settings read from `store` (and never
// written), then the same Create run as the window's, reporting to `console`.
// The change list starts empty, as when the window opens.
RunOutcome CreateWithoutWindow(const RunOptions& ticked, SettingsStore& store, Console& console,
                               ProgramStarter& starter, LongDate& longDate, const std::string& ldviewLogPath);

}  // namespace kestrum
