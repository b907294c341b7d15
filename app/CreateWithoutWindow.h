#pragma once

#include <string>

#include "app/CreateRun.h"
#include "app/TerminalMessages.h"
#include "app/TerminalProgress.h"
#include "platform/SettingsStore.h"

namespace kestrum {

// A run from the command line: the settings read from `store` (and never
// written), then the same Create run as the window's, reporting to the
// terminal. The change list starts empty, as when the window opens.
RunOutcome CreateWithoutWindow(const RunOptions& ticked, SettingsStore& store, TerminalProgress& progress,
                               TerminalMessages& messages, ProgramStarter& starter, LongDate& longDate,
                               const std::string& ldviewLogPath);

}  // namespace kestrum
