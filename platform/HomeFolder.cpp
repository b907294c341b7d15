/*
 * Finds the user's home folder and puts it in place of a leading tilde in each path setting.
 * ExpandedSettings works on its own copy of the settings and returns it.
 */
#include "platform/HomeFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kestrum {

std::string HomeFolder() {
    // HOME is used only when it is an absolute path. Otherwise the account of the real user id is
    // looked up, and "" is returned when that fails too.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

std::string ExpandTilde(const std::string& path, const std::string& home) {
    if (path == "~") return home;
    // Only "~" and "~/…" expand, so "~/sets" with home "/h" gives "/h/sets". "~other/…" stays as
    // it is.
    if (path.starts_with("~/")) return home + path.substr(1);
    return path;
}

Settings ExpandedSettings(Settings settings, const std::string& home) {
    for (std::string Settings::*path :
         {&Settings::MpdPath, &Settings::HtmlPath, &Settings::PicturePath, &Settings::ThumbnailPath,
          &Settings::ListingPath, &Settings::LdviewPath, &Settings::SetsTable})
        settings.*path = ExpandTilde(settings.*path, home);
    return settings;
}

}  // namespace kestrum
