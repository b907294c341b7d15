/*
 * Readies the shared state at start-up: it clears the ticked outputs and the change list, sets the
 * version text and window title, loads the settings and shows the window.
 */
#include "app/Main.h"

#include "app/Version.h"
#include "platform/SettingsIo.h"

namespace kestrum {

void Main(modKestrum& state, SettingsStore& store, frmMain& window) {
    state.runOptions = RunOptions{};
    state.VersionText = MakeVersionText(kVersionMajor, kVersionMinor);
    state.ChangeList.clear();
    window.setWindowTitle(QString::fromStdString("Kestrum Version " + state.VersionText));
    LoadSettings(state.settings, store);
    window.show();
}

}  // namespace kestrum
