#pragma once

#include <string>
#include <vector>

namespace kestrum {

// How one run of an outside program ended.
struct ProgramRun {
    bool started = false;  // false: the program could not be started at all
    bool crashed = false;
    int exitCode = 0;
    std::string error;     // the system's reason when it did not start or crashed
    bool stopped = false;  // ended early: a stop was asked for, or its time ran out
    std::string output;    // what it wrote to its standard output and error
};

// Starts a program with an argument list (no shell in between) and waits for it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Ends the program running now, if any, and starts no other from then on;
    // the run it ends counts as stopped. Called while Run waits.
    virtual void Stop() = 0;
};

}  // namespace kestrum
