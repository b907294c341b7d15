#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kestrum::snapshot {

// A model file split into its sub-files. A multi-part document holds its sub-files between
// "0 FILE name" and "0 NOFILE" (or the next "0 FILE"); the first one is the model itself.
// A plain LDraw file is one sub-file without a name.
struct MpdDocument {
    std::string mainName;                      // normalised
    std::map<std::string, std::string> files;  // normalised name -> the sub-file's lines
};

MpdDocument SplitMpd(std::string_view text);

}  // namespace kestrum::snapshot
