#pragma once

#include <string>

namespace kestrum {

// The pieces of a file path. There are no drives on Linux, so `drive` stays
// empty; `folder` keeps its trailing "/".
struct PathParts {
    std::string drive, folder, fileName, baseName, extension;
};

// Splits a path at its last "/" and its file name at the last dot, by text
// alone: nothing is looked up on disk. "a.b.mpd" has the base name "a.b";
// a name without a dot is its own base name.
PathParts SplitPath(const std::string& path);

}  // namespace kestrum
