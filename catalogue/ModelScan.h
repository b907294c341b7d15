#pragma once

#include "catalogue/LDrawModel.h"

#include <string>

namespace kestrum {

// A model's key: the file name with spaces trimmed at both ends, less its last
// four characters (".mpd" with its dot). "town-1.mpd" gives "town-1".
std::string GetModelFileName(const std::string& fileName);

// The models of the files directly in `mpdPath` whose names end in "mpd" in
// any case, sorted by key with SortModelList; an empty list when there are
// none. Folders (whatever their names), other non-regular entries (pipes,
// sockets, devices, links that lead nowhere or in a loop) and names whose key
// would be empty are passed over; a symbolic link to a regular file counts as
// that file. Throws FileError naming the folder when it cannot be listed, or
// naming a model file that cannot be looked up or read.
Models ScanModels(const std::string& mpdPath);

}  // namespace kestrum
