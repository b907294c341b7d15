#pragma once

#include <string>

#include "app/modKestrum.h"
#include "platform/LongDate.h"
#include "platform/MessageBoxes.h"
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
    std::string ldviewLogPath;  // where each picture run keeps LDView's output
};

// How a run ended.
enum class RunOutcome {
    Refused,         // a folder was not set, or there were no model files: nothing written
    Failed,          // a stage failed; its message named the file and the reason
    Completed,       // every stage ran and every picture was rendered
    PicturesFailed,  // every stage ran, but some pictures could not be rendered
    Stopped,         // stopped between two steps: the window closed, or a signal came
};

// One press of Create, with the boxes `ticked` at that moment: checks the
// folders the ticked outputs need, scans the model folder and runs the ticked
// stages in their fixed order, then writes the history page, flushes what it
// wrote to disk and reports how many model files it found. A failing stage
// ends the run with a message naming the stage, the file and the reason.
RunOutcome CreateRun(modKestrum& state, const RunOptions& ticked, RunWindow& window, RunServices& services);

}  // namespace kestrum
