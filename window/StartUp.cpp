/*
 * Main loads the run state from the store, titles the window with the version, and shows it.
 */
#include "window/StartUp.h"

namespace kestrum {

void Main(modKestrum& state, SettingsStore& store, frmMain& window) {
    SetUpRunState(state, store);
    window.setWindowTitle(QString::fromStdString("Kestrum Version " + state.VersionText));
    window.show();
}

}  // namespace kestrum
