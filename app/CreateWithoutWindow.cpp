#include "app/CreateWithoutWindow.h"

#include "app/Version.h"
#include "platform/SettingsIo.h"

namespace kestrum {

RunOutcome CreateWithoutWindow(const RunOptions& ticked, SettingsStore& store, Console& console,
                               ProgramStarter& starter, LongDate& longDate, const std::string& ldviewLogPath) {
    modKestrum state;
    state.VersionText = MakeVersionText(kVersionMajor, kVersionMinor);
    LoadSettings(state.settings, store);
    RunServices services{starter, longDate, console, ldviewLogPath};
    return CreateRun(state, ticked, console, services);
}

}  // namespace kestrum
