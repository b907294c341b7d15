#pragma once

#include <string>

namespace kestrum {

// Where Kestrum keeps what it records about its runs, such as LDView's log:
// $XDG_STATE_HOME/kestrum, by default ~/.local/state/kestrum.
std::string StateFolder();

}  // namespace kestrum
