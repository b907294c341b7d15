#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RunError.h"

namespace kestrum {

// A folder setting, one "/" and a file name. The separator is always inserted,
// so a folder ending in "/" gives "//".
inline std::string JoinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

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

// Writes everything written so far to the file system that holds `folder`
// through to the disk. Throws FileError naming the folder when it cannot.
void FlushToDisk(const std::string& folder);

// Throws FileError naming `folder` unless it is a folder that new files can be written into.
void RequireWritableFolder(const std::string& folder);

// The file's last-modified time in whole seconds since the epoch, or nothing
// when the file cannot be looked up.
std::optional<std::int64_t> LastModifiedSeconds(const std::string& path);

}  // namespace kestrum
