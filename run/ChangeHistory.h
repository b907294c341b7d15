#pragma once

#include <cstddef>
#include <string>

#include "catalogue/LDrawModel.h"

namespace kestrum {

// Each run from the command line is a program start of its own, yet the
// site's history page should list the changes of the earlier runs too, as the
// window's does for as long as it is open. So those runs keep the change list
// in a file, one for each HTML folder, with its newest entries.
inline constexpr std::size_t kMostChangesKept = 1000;

// The file in `folder` that keeps the change list of the site in `htmlPath`.
// Two spellings of one folder ("site", "site/") share the file.
std::string ChangeHistoryFile(const std::string& folder, const std::string& htmlPath);

// The kept change list, oldest first; a file that is not there yet is an
// empty list. Each entry's model holds only its key, which is all the history
// page shows. Throws FileError when the file cannot be read or is no change list.
Changes ReadChangeHistory(const std::string& file);

// The file's text for the newest kMostChangesKept entries of `changes`.
std::string ChangeHistoryText(const Changes& changes, const std::string& htmlPath);

}  // namespace kestrum
