#pragma once

#include <string>
#include <string_view>

#include "platform/RunError.h"

namespace kestrum {

// Replaces the file at `path` with `content` in one step, as QSaveFile does:
// the bytes go to a temporary file of a fixed short name in the same folder,
// which is renamed over the old file only when it is complete. A symbolic
// link is followed, so the link stays and its target gets the content; the
// new file keeps the old one's permissions, owner and group. A file the user
// may not write is refused. On failure the old file is as it was, no
// temporary file is left, and FileError names `path` and the reason.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Removes the temporary files that writers no longer running (a run that was
// killed) left in `folder`; nothing else is touched.
void RemoveLeftoverTemporaryFiles(const std::string& folder);

}  // namespace kestrum
