#pragma once

#include <string>
#include <utility>

#include "platform/LongDate.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramStarter.h"
#include "platform/RunJournal.h"
#include "platform/StageHost.h"
#include "run/modKestrum.h"

namespace kestrum {

// What a run needs of the window it runs in, beyond progress and event pumping.
class RunWindow : public StageHost {
public:
    // Readies a bar for its stage: maximum 100, minimum 0, value 0.
    virtual void PrepareBar(ProgressBar bar) = 0;
    // Puts all four bars back to 0 once a run is over.
    virtual void ResetBars() = 0;
};

// What a run from the command line may ask beyond the four boxes; the window asks none of it.
struct RunExtras {
    bool renderAll = false;  // render every model's pictures, current or not
    bool dryRun = false;     // check and scan, tell the journal what would be written and rendered, write nothing
    int jobs = 1;            // models whose pictures are rendered at once
};

// The outside world of a run.
struct RunServices {
    RunServices(ProgramStarter& programStarter, LongDate& date, MessageBoxes& messageBoxes, std::string logPath)
        : starter(programStarter), longDate(date), messages(messageBoxes), ldviewLogPath(std::move(logPath)) {}

    ProgramStarter& starter;
    LongDate& longDate;
    MessageBoxes& messages;
    std::string ldviewLogPath;      // where each picture run keeps LDView's output
    std::string defaultLdview;      // the program used when the LDView setting is empty; may be empty too
    std::string historyFolder;      // where runs keep the change list of each site; empty: it lasts as long as
                                    // the program
    RunJournal* journal = nullptr;  // told of the files written and LDView runs started; none: nobody is told
    RunExtras extras;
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
// folders the ticked outputs need, locks them against other runs, scans the
// model folder and runs the ticked stages in their fixed order, then writes
// the history page (and keeps the change list, where runs keep it), flushes
// what it wrote to disk and reports how many model files it found. A failing
// stage ends the run with a message naming the stage, the file and the reason.
RunOutcome CreateRun(modKestrum& state, const RunOptions& ticked, RunWindow& window, RunServices& services);

}  // namespace kestrum
