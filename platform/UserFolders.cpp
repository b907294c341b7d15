#include "platform/UserFolders.h"

#include <cstdlib>

#include "platform/UserAccount.h"

namespace kestrum {

namespace {

// XDG base directories must be absolute paths; anything else counts as unset.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

}  // namespace

std::string StateFolder() {
    std::string base = AbsoluteVariable("XDG_STATE_HOME");
    if (base.empty()) base = HomeFolder() + "/.local/state";
    return base + "/kestrum";
}

}  // namespace kestrum
