/*
 * Finds the running user's home folder and the name people know them by, from the environment and
 * the password database, and expands a leading tilde in the path settings.
 */
#include "platform/UserAccount.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kestrum {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

std::string AccountName() {
    const passwd* account = ::getpwuid(::geteuid());
    return account ? AccountNameFrom(account->pw_gecos, account->pw_name) : "";
}

std::string AccountNameFrom(const char* gecos, const char* login) {
    const std::string entry = gecos ? gecos : "";
    // find gives npos when there is no comma, and substr then keeps the whole field; e.g. "x y,z"
    // gives "x y".
    const std::string fullName = entry.substr(0, entry.find(','));
    return !fullName.empty() ? fullName : login ? login : "";
}

std::string ExpandTilde(const std::string& path, const std::string& home) {
    if (path == "~") return home;
    if (path.starts_with("~/")) return home + path.substr(1);
    return path;
}

Settings ExpandedSettings(Settings settings, const std::string& home) {
    // Only these seven hold paths; Owner and the set and resolution values are left as typed.
    for (std::string Settings::*path :
         {&Settings::MpdPath, &Settings::HtmlPath, &Settings::PicturePath, &Settings::ThumbnailPath,
          &Settings::ListingPath, &Settings::LdviewPath, &Settings::SetsTable})
        settings.*path = ExpandTilde(settings.*path, home);
    return settings;
}

}  // namespace kestrum
