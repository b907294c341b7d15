#pragma once

#include <QStringList>
#include <chrono>
#include <string>

#include "platform/RunChoices.h"
#include "run/modKestrum.h"

namespace kestrum {

// What the command line asks of the program.
struct CommandLine {
    enum class Action { Window, Help, Version, Create, UsageError };

    Action action = Action::Window;
    RunOptions ticked;         // the boxes --create ticks
    RunChoices choices;        // --dry-run, --render-all, --jobs, --render-timeout
    std::string settingsFile;  // empty: the user's own settings
    bool quiet = false;        // no closing message
    bool verbose = false;      // each file written and LDView run started, told
    std::string text;          // the help text, or what is wrong with the line
};

// How long an LDView run from the command line may take unless --render-timeout says otherwise.
inline constexpr std::chrono::seconds kDefaultRenderTimeout{600};

// Reads the program's arguments (the program's name first). Without any, the
// window opens. A QCoreApplication must exist, for the help text.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace kestrum
