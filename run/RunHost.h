#pragma once

#include "platform/StageHost.h"

namespace kestrum {

// What a run reports to as it goes: the main window, or the terminal of a run
// from the command line. Beyond a stage's progress and event pumping, it
// readies and resets the progress of each stage.
class RunHost : public StageHost {
public:
    // Readies a bar for its stage: maximum 100, minimum 0, value 0.
    virtual void PrepareBar(ProgressBar bar) = 0;
    // Puts all four bars back to 0 once a run is over.
    virtual void ResetBars() = 0;
};

}  // namespace kestrum
