#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/RunError.h"

namespace kestrum {

// A folder setting, one "/" and a file name. The separator is always inserted,
// so a folder ending in "/" gives "//".
inline std::string JoinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// The folder part of a path: "." when it has none, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// The file that writing `path` replaces: a symbolic link is followed to its
// target, so that the link stays and points at the new content. A link is
// followed only when it belongs to the user running Kestrum or to the owner
// of the folder it sits in; another user's link could point anywhere. A run
// that does not own the folder of `path` follows links only to a file that
// the folder's owner owns, never to one of its own. Throws FileError(path,
// "a symbolic link owned by another user; not followed"), FileError(path, "a
// symbolic link to a file the folder's owner does not own; not followed"), or
// with the system's reason (a loop of links).
std::string FileBehindLinks(const std::string& path);

// Creates the folder that `path` is to be written into, with the folders
// above it, where they are missing. Throws FileError naming the folder.
void CreateFolderFor(const std::string& path);

// Writes everything written so far to the file system that holds `folder`
// through to the disk. Throws FileError naming the folder when it cannot.
void FlushToDisk(const std::string& folder);

// Throws FileError naming `folder` unless it is a folder that new files can be written into.
void RequireWritableFolder(const std::string& folder);

// The file's last-modified time in whole seconds since the epoch, or nothing
// when the file cannot be looked up.
std::optional<std::int64_t> LastModifiedSeconds(const std::string& path);

// Sets the file's last-modified time; throws FileError naming it when it cannot.
void SetLastModified(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds);

// Whether nothing is at `path` (links followed): a missing file or folder, or
// a path through a missing one.
bool IsMissing(const std::string& path);

}  // namespace kestrum
