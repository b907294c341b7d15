#pragma once

#include <string>
#include <vector>

#include "snapshot/Geometry.h"

namespace kestrum::snapshot {

// The command line, in the form the LDraw viewer this program stands in for accepts:
// the model path and options written "-Name=value", names in any case.
struct SnapshotOptions {
    std::string modelPath;
    std::string snapshotPath;
    int width = 640;
    int height = 480;
    double zoom = 1;
    Matrix3 matrix;
    // What was ignored or replaced by a default, one message each.
    std::vector<std::string> warnings;
};

// The largest width or height accepted; the canvas is drawn at twice the size.
inline constexpr int kLargestSide = 8192;

// Reads the arguments after the program name. An option with an unusable value keeps its
// default and earns a warning, as does an option this program does not know.
SnapshotOptions ParseSnapshotOptions(const std::vector<std::string>& arguments);

}  // namespace kestrum::snapshot
