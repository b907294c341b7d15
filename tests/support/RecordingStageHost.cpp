#include "tests/support/RecordingStageHost.h"

namespace kestrum::test {

void RecordingStageHost::SetProgress(ProgressBar bar, int percent) { values[bar].push_back(percent); }

void RecordingStageHost::ProcessEvents() { ++eventPumps; }

}  // namespace kestrum::test
