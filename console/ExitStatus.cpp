/*
 * Maps a run's outcome and any stopping signal to the program's exit status, and formats the
 * exit-status table for the help text. ExitStatusHelp builds its rows from the same constants that
 * ExitStatus returns. It adds a row for signals computed through SignalExitStatus, so the help and
 * the real statuses come from one source.
 */
#include "console/ExitStatus.h"

#include <algorithm>
#include <csignal>
#include <string_view>

namespace kestrum {

namespace {

struct ExitStatusRow {
    int status;
    std::string_view meaning;  // lines after the first are indented under it
};

// The signals' statuses are worked out from their numbers, as SignalExitStatus does.
std::string SignalsRow() {
    return std::to_string(SignalExitStatus(SIGINT)) + ", " + std::to_string(SignalExitStatus(SIGTERM));
}

std::string SignalsMeaning() {
    return "stopped by SIGINT or SIGTERM (" + std::to_string(SignalExitStatus(SIGHUP)) + ": SIGHUP)";
}

// Pads the statuses to column 12, e.g. "  0" followed by nine spaces, then the meaning. Each
// further line of the meaning is indented by 12 spaces. The loop runs while start <= size, so a
// meaning without '\n' still yields one line, and the min turns npos into the text's end.
void AppendRow(std::string& text, std::string_view statuses, std::string_view meaning) {
    constexpr std::size_t kColumn = 10;
    std::string row = "  " + std::string(statuses);
    row.resize(2 + kColumn, ' ');
    for (std::size_t start = 0; start <= meaning.size();) {
        const std::size_t end = std::min(meaning.find('\n', start), meaning.size());
        text += (start == 0 ? row : std::string(2 + kColumn, ' '));
        text.append(meaning.substr(start, end - start)).append("\n");
        start = end + 1;
    }
}

}  // namespace

// On Linux, SIGINT (2) gives 130, SIGTERM (15) gives 143 and SIGHUP (1) gives 129.
int SignalExitStatus(int signal) { return 128 + signal; }

int ExitStatus(RunOutcome outcome, int stopSignal) {
    // A signal outranks the outcome: a run stopped by SIGTERM exits 143, even if it completed.
    if (stopSignal != 0) return SignalExitStatus(stopSignal);
    switch (outcome) {
        case RunOutcome::Completed: return kExitDone;
        case RunOutcome::Refused:
        // A refused run and a failed run share status 1, since both end with a message.
        case RunOutcome::Failed: return kExitStoppedWithMessage;
        case RunOutcome::PicturesFailed: return kExitPicturesFailed;
        // Only a signal stops a run from the command line; should another cause come, it reads as an interrupt.
        case RunOutcome::Stopped: return SignalExitStatus(SIGINT);
    }
    // Reached only for a value outside the enum's named cases.
    return kExitStoppedWithMessage;
}

std::string ExitStatusHelp() {
    constexpr ExitStatusRow kRows[] = {
        {kExitDone, "the run completed and every picture was rendered"},
        {kExitStoppedWithMessage,
         "the run stopped with a message: a folder not set, no model files, a stage that failed,\n"
         "another Kestrum run writing the site"},
        {kExitUsage, "a usage error, or a settings file that cannot be used"},
        {kExitPicturesFailed, "the run completed, but some pictures could not be rendered"},
    };
    std::string text = "Exit statuses:\n";
    for (const ExitStatusRow& row : kRows) AppendRow(text, std::to_string(row.status), row.meaning);
    AppendRow(text, SignalsRow(), SignalsMeaning());
    return text;
}

}  // namespace kestrum
