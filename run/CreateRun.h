#pragma once

#include <string>
#include <utility>

#include "platform/LongDate.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramStarter.h"
#include "platform/RunChoices.h"
#include "platform/RunJournal.h"
#include "run/RunHost.h"
#include "run/modKestrum.h"

namespace kestrum {

// The outside world of a run.
struct RunServices {
    RunServices(ProgramStarter& programStarter, LongDate& date, MessageBoxes& messageBoxes, std::string logPath)
        : starter(programStarter), longDate(date), messages(messageBoxes), ldviewLogPath(std::move(logPath)) {}

    ProgramStarter& starter;
    LongDate& longDate;
    MessageBoxes& messages;
    std::string ldviewLogPath;         // where LDView's output goes in a run without an HTML folder; the
                                       // site's runs keep it in the site's state folder
    std::string defaultLdview;         // the program used when the LDView setting is empty; may be empty too
    std::string earlierHistoryFolder;  // where earlier versions kept the change list of each site, to take over
    RunJournal* journal = nullptr;     // told of the files written and LDView runs started; none: nobody is told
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
// folders the ticked outputs need, locks them against other runs, recalls
// what earlier runs kept of the site (SiteMemory), scans the model folder and
// runs the ticked stages in their fixed order, then writes the history page,
// keeps the site's memory, flushes what it wrote to disk and reports how many
// model files it found. A failing stage ends the run with a message naming the
// stage, the file and the reason; a failed or stopped run still keeps what it
// did in the site's memory. How it goes about it is up to `choices`.
RunOutcome CreateRun(modKestrum& state, const RunOptions& ticked, const RunChoices& choices, RunHost& host,
                     RunServices& services);

}  // namespace kestrum
