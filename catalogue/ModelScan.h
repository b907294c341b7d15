#pragma once

#include "catalogue/LDrawModel.h"
#include "catalogue/SetsTable.h"

#include <string>
#include <vector>

namespace kestrum {

// A model's key: the file name with spaces trimmed at both ends, less its last
// four characters (".mpd" with its dot). "town-1.mpd" gives "town-1".
std::string GetModelFileName(const std::string& fileName);

// What a scan of the model folder found.
struct ModelFolder {
    Models models;
    std::vector<std::string> ldrFiles;  // names of the .ldr files beside them, less ".ldr", in name order
};

// The models of the files directly in `mpdPath` whose names end in "mpd" in
// any case, sorted by key with SortModelList; an empty list when there are
// none. Each model's title is its header's, or its key where the header gives
// none or a placeholder (ModelTitle), and its SetYear is what `setYears` holds
// for the set its file name gives. Folders (whatever their names), other
// non-regular entries (pipes, sockets, devices, links that lead nowhere or in
// a loop) and names whose key would be empty are passed over; a symbolic link
// to a regular file counts as that file. Files ending in ".ldr", which are not
// read, are named. Throws FileError naming the folder when it cannot be
// listed, or naming a model file that cannot be looked up or read.
ModelFolder ScanModels(const std::string& mpdPath, const SetYears& setYears = {});

}  // namespace kestrum
