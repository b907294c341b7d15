#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "platform/EventPacing.h"
#include "run/RunHost.h"

namespace kestrum {

// The host of a run from the command line: the progress bars become one line
// on standard error that updates in place with the stage's counts and the item
// at hand ("Pictures  412/2000  6402-1 - Harbour Crane-85"), shown only when
// standard error is a terminal, so that mail from cron stays short. Between
// steps the program takes signals, which may stop the run.
class TerminalProgress : public RunHost {
public:
    // `columns` tells the terminal's width as it is now (0: not known); a line
    // that wrapped could not be drawn over in place.
    TerminalProgress(std::ostream& err, bool showProgress, std::function<int()> columns = {});

    void PrepareBar(ProgressBar bar) override;
    void ResetBars() override;
    void Advance(ProgressBar bar, long done, long total, std::string_view item) override;
    // Lets the program take a stop signal; throws RunStopped once one came.
    void ProcessEvents() override;

    // The run is to end at its next step.
    void RequestStop() { stopRequested_ = true; }
    // Ends the progress line, so that a message starts on a line of its own.
    void EndLine();

private:
    std::ostream& err_;
    bool showProgress_;
    std::function<int()> columns_;
    bool stopRequested_ = false;
    bool lineOpen_ = false;
    std::chrono::steady_clock::time_point lastShown_{};
    EventThrottle eventThrottle_;
};

}  // namespace kestrum
