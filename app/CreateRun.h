#pragma once

#include "platform/MessageBoxes.h"
#include "app/modKestrum.h"
#include "platform/LongDate.h"
#include "platform/ProgramStarter.h"
#include "platform/StageHost.h"

namespace kestrum {

// What a run needs of the window it runs in, beyond progress and event pumping.
class RunWindow : public StageHost {
public:
    // Readies a bar for its stage: maximum 100, minimum 0, value 0.
    virtual void PrepareBar(ProgressBar bar) = 0;
    // Puts all four bars back to 0 once a run is over.
    virtual void ResetBars() = 0;
};

// The outside world of a run.
struct RunServices {
    ProgramStarter& starter;
    LongDate& longDate;
    MessageBoxes& messages;
};

// Thrown out of ProcessEvents when the window is closing, so that a run stops
// between two files and nothing is left half-written.
struct RunStopped {};

// One press of Create, with the boxes `ticked` at that moment: checks the
// folders the ticked outputs need, scans the
// model folder and runs the ticked stages in their fixed order, then writes the
// history page and reports how many model files it found. A failing stage ends
// the run with a message naming the stage, the file and the reason.
void CreateRun(modKestrum& state, const RunOptions& ticked, RunWindow& window, RunServices& services);

}  // namespace kestrum
