#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>

#include <sys/types.h>

#include "platform/ProgramStarter.h"

namespace kestrum {

// Starts programs through QProcess, with the argument list as it is (no
// shell), and waits in a local event loop, so the windows repaint and take a
// close request meanwhile. The program runs in a process group of its own
// (with whatever it starts) and reads nothing from standard input. This
// process is the child subreaper, so that what a program leaves behind comes
// back to it and is ended, also a helper that left the program's group.
class QtProgramStarter : public ProgramStarter {
public:
    // A program that runs longer than `timeLimit` is ended and counts as
    // stopped. Only time in which this program itself ran counts: while it
    // was stopped (SIGSTOP, a suspended machine) the program had no one to
    // wait for it, and is not blamed for that.
    explicit QtProgramStarter(std::optional<std::chrono::seconds> timeLimit = std::nullopt);

    ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
                   const OutputSink& output) override;

    // Asks the process groups of the running programs to end, and kills them
    // after the grace time.
    void Stop() override;

    // How long a program is given to end by itself once asked to.
    static constexpr std::chrono::milliseconds kGraceTime{2000};

private:
    void Unregister(pid_t group);
    // Ends what the programs that have ended left behind, even a process that
    // left their group: asked to end, killed after the grace time.
    void EndLeftBehind();

    std::optional<std::chrono::seconds> timeLimit_;
    std::atomic<bool> stopRequested_{false};
    // Held from a program's start until it is registered, so that a sweep for
    // what ended programs left behind never takes a program just started.
    std::mutex mutex_;
    std::set<pid_t> runningGroups_;
};

}  // namespace kestrum
