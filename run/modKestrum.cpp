/*
 * Builds the program's version text and resets the shared run state at start-up; the settings are
 * read from the store last.
 */
#include "run/modKestrum.h"

#include <cstdio>

#include "platform/SettingsIo.h"
#include "run/Version.h"

namespace kestrum {

std::string ProgramVersionText() {
    char text[32];
    // "%02d" pads the minor version to two digits, so major 2 and minor 5 read "2.05".
    std::snprintf(text, sizeof text, "%d.%02d", kVersionMajor, kVersionMinor);
    return text;
}

void SetUpRunState(modKestrum& state, SettingsStore& store) {
    state.runOptions = RunOptions{};
    state.VersionText = ProgramVersionText();
    state.ChangeList.clear();
    LoadSettings(state.settings, store);
}

}  // namespace kestrum
