#pragma once

#include <string>

#include "platform/Settings.h"

namespace kestrum {

// The running user's home folder: $HOME when it is an absolute path, else the
// one the password database gives the account.
std::string HomeFolder();

// The running user's name as people know it: AccountNameFrom the entry of
// the account in the password database; empty when it has none.
std::string AccountName();

// The full name of an account (its GECOS field up to the first comma), else its login name.
std::string AccountNameFrom(const char* gecos, const char* login);

// A path as people type it: "~" alone or at the start of "~/..." stands for
// `home`. Any other path, "~user/..." too, stays as it is.
std::string ExpandTilde(const std::string& path, const std::string& home);

// The settings as a run uses them: every path with its tilde expanded. The
// settings file keeps what was typed.
Settings ExpandedSettings(Settings settings, const std::string& home);

}  // namespace kestrum
