#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "app/CreateRun.h"
#include "platform/MessageBoxes.h"

namespace kestrum {

// What a run without a window shows on the terminal. The closing message goes
// to standard output (unless quiet); every other message to standard error,
// each line prefixed "kestrum: ". When standard error is a terminal, each
// stage has one line there that updates in place with its counts and the item
// at hand ("Pictures  412/2000  6402-1 - Harbour Crane-85"); otherwise there
// is no progress at all, so that mail from cron stays short.
class Console : public RunWindow, public MessageBoxes {
public:
    Console(std::ostream& out, std::ostream& err, bool showProgress, bool quiet);

    void PrepareBar(ProgressBar bar) override;
    void ResetBars() override;
    void Advance(ProgressBar bar, long done, long total, std::string_view item) override;
    // Lets the program take a stop signal; throws RunStopped once one came.
    void ProcessEvents() override;
    void Show(const std::string& title, const std::string& text, MessageIcon icon) override;

    // The run is to end at its next step.
    void RequestStop() { stopRequested_ = true; }

private:
    void EndProgressLine();

    std::ostream& out_;
    std::ostream& err_;
    bool showProgress_;
    bool quiet_;
    bool stopRequested_ = false;
    bool progressLineOpen_ = false;
    std::chrono::steady_clock::time_point lastShown_{};
    std::chrono::steady_clock::time_point lastEvents_{};
};

// The program's exit status after a run: 0 done, 1 stopped with a message,
// 3 done but some pictures not rendered, 130 stopped from outside.
int ExitStatus(RunOutcome outcome);

}  // namespace kestrum
