#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

// How one run of an outside program ended.
struct ProgramRun {
    bool started = false;  // false: the program could not be started at all
    bool crashed = false;
    int exitCode = 0;
    std::string error;     // the system's reason when it did not start or crashed
    bool stopped = false;  // ended early: a stop was asked for, or its time ran out
};

// Takes what a program writes to its standard output and error, as it comes.
using OutputSink = std::function<void(std::string_view)>;

// Starts a program with an argument list (no shell in between) and waits for
// it; what it prints goes to `output` while it runs. Once it has ended,
// nothing it started is left running.
// Several threads may each run a program at once, each waiting for its own;
// `output` is called on the thread that waits. Stop may come from any thread
// and ends every program running.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
                           const OutputSink& output) = 0;
    // Ends the programs running now, if any, and starts no other from then on;
    // the runs it ends count as stopped.
    virtual void Stop() = 0;
};

}  // namespace kestrum
