#pragma once

#include <cstddef>
#include <string>

#include "catalogue/LDrawModel.h"

namespace kestrum {

// The history page lists the models rendered by the runs on a site, newest
// last. Each run is a program start of its own (the window's too), so the
// list is kept in the site's state folder, with its newest entries.
inline constexpr std::size_t kMostChangesKept = 1000;

// The file in the site's state folder that keeps its change list.
std::string ChangeHistoryFile(const std::string& htmlPath);

// Where earlier versions kept the change list of the site in `htmlPath`: a
// file of its own in `folder` ($XDG_STATE_HOME/kestrum), named after the
// site's path. Two spellings of one folder ("site", "site/") share the file.
std::string EarlierChangeHistoryFile(const std::string& folder, const std::string& htmlPath);

// The newest kMostChangesKept entries of the kept change list, oldest first;
// a file that is not there yet is an empty list. However large the file, only
// its first line and its end are read. Each entry's model holds only its key,
// which is all the history page shows. Throws FileError when the file cannot
// be read, is no regular file (never waiting on a FIFO) or is no change list.
Changes ReadChangeHistory(const std::string& file);

// The file's text for the newest kMostChangesKept entries of `changes`.
std::string ChangeHistoryText(const Changes& changes, const std::string& htmlPath);

// Drops all but the newest kMostChangesKept entries.
void KeepNewestChanges(Changes& changes);

}  // namespace kestrum
