#pragma once

#include <QString>

namespace kestrum {

// The folder a typed path leads to: the path itself when it is an existing
// folder, else its nearest existing parent, else the home folder. The result
// is absolute and clean, without a trailing separator except for "/".
QString NearestExistingFolder(const QString& path);

}  // namespace kestrum
