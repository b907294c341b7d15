#pragma once

#include <string>
#include <vector>

#include "platform/FolderLocks.h"
#include "platform/Settings.h"
#include "run/modKestrum.h"

namespace kestrum {

// The folders a run with these switches writes into, each once, the HTML
// folder first.
std::vector<std::string> OutputFolders(const Settings& settings, const RunOptions& options);

// The first of the model folder and the output folders that does not exist,
// or nothing when all do.
std::string MissingFolder(const Settings& settings, const RunOptions& options);

// Locks the site (the HTML folder) and each output folder outside it, which
// the site's lock does not cover. A dry run creates no lock file. Throws
// FileError as FolderLocks::Lock does.
void LockOutputFolders(FolderLocks& locks, const Settings& settings, const RunOptions& options, bool dryRun);

}  // namespace kestrum
