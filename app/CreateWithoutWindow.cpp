/*
 * Builds a fresh run state from the settings store and hands it, together with the terminal
 * reporters and outside services, to the same CreateRun the window uses.
 */
#include "app/CreateWithoutWindow.h"

namespace kestrum {

RunOutcome CreateWithoutWindow(const RunOptions& ticked, SettingsStore& store, TerminalProgress& progress,
                               TerminalMessages& messages, ProgramStarter& starter, LongDate& longDate,
                               const std::string& ldviewLogPath) {
    modKestrum state;
    // The state must be set up before CreateRun, whose first check reads the folders from
    // state.settings.
    SetUpRunState(state, store);
    RunServices services{starter, longDate, messages, ldviewLogPath};
    return CreateRun(state, ticked, progress, services);
}

}  // namespace kestrum
