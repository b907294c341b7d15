#pragma once

#include <string>

#include "run/CreateRun.h"

namespace kestrum {

// The program's exit statuses; the help text lists them from the same table.
inline constexpr int kExitDone = 0;                // the run completed, every picture rendered
inline constexpr int kExitStoppedWithMessage = 1;  // a folder not set, no model files, a stage failed, a lock
inline constexpr int kExitUsage = 2;               // the command line or its settings file cannot be used
inline constexpr int kExitPicturesFailed = 3;      // the run completed, some pictures not rendered

// A program ended by a signal exits as the shell shows it: 128 + the signal.
int SignalExitStatus(int signal);

// The status after a run; `stopSignal` is the signal that stopped it, 0 for none.
int ExitStatus(RunOutcome outcome, int stopSignal);

// The "Exit statuses:" part of the help text.
std::string ExitStatusHelp();

}  // namespace kestrum
