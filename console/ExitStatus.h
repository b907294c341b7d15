#pragma once

#include "run/CreateRun.h"

namespace kestrum {

// The program's exit status after a run: 0 done, 1 stopped with a message,
// 3 done but some pictures not rendered, 130 stopped from outside.
int ExitStatus(RunOutcome outcome);

}  // namespace kestrum
