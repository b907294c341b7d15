#include "console/CreateWithoutWindow.h"

namespace kestrum {

RunOutcome CreateWithoutWindow(const RunOptions& ticked, SettingsStore& store, RunWindow& window,
                               RunServices& services) {
    modKestrum state;
    SetUpRunState(state, store);
    return CreateRun(state, ticked, window, services);
}

}  // namespace kestrum
