/*
 * Builds a fresh run state and fills it from the settings store, then hands it to the same
 * CreateRun the window uses, returning that run's outcome.
 */
#include "console/CreateWithoutWindow.h"

namespace kestrum {

RunOutcome CreateWithoutWindow(const RunOptions& ticked, const RunChoices& choices, SettingsStore& store, RunHost& host,
                               RunServices& services) {
    modKestrum state;
    SetUpRunState(state, store);
    return CreateRun(state, ticked, choices, host, services);
}

}  // namespace kestrum
