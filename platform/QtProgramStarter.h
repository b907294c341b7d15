#pragma once

#include <QObject>
#include <chrono>
#include <optional>

#include "platform/ProgramStarter.h"

class QProcess;

namespace kestrum {

// Starts programs through QProcess, with the argument list as it is (no
// shell), and waits in a local event loop, so the windows repaint and take a
// close request meanwhile. The program runs in a process group of its own
// (with whatever it starts) and reads nothing from standard input; its output
// is kept in the run's result.
class QtProgramStarter : public QObject, public ProgramStarter {
    Q_OBJECT

public:
    // A program that runs longer than `timeLimit` is ended and counts as stopped.
    explicit QtProgramStarter(std::optional<std::chrono::seconds> timeLimit = std::nullopt);

    ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments) override;

    // Asks the running program's process group to end, and kills it after
    // two seconds.
    void Stop() override;

    // How long a stopped program is given to end by itself.
    static constexpr std::chrono::milliseconds kGraceTime{2000};

private:
    std::optional<std::chrono::seconds> timeLimit_;
    QProcess* running_ = nullptr;
    int runningGroup_ = 0;
    bool stopRequested_ = false;
};

}  // namespace kestrum
