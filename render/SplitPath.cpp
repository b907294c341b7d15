/*
 * Cuts the path into folder, file name, base name and extension with two text searches; `drive` is
 * never set.
 */
#include "render/SplitPath.h"

namespace kestrum {

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    const std::size_t lastSlash = path.rfind('/');
    const std::size_t nameStart = lastSlash == std::string::npos ? 0 : lastSlash + 1;
    parts.folder = path.substr(0, nameStart);
    parts.fileName = path.substr(nameStart);

    // Searching only the file name keeps a dot in a folder such as "v1.2/model" from making an
    // extension; ".hidden" gives an empty base name and the extension "hidden".
    const std::size_t lastDot = parts.fileName.rfind('.');
    if (lastDot == std::string::npos) {
        parts.baseName = parts.fileName;
    } else {
        parts.baseName = parts.fileName.substr(0, lastDot);
        parts.extension = parts.fileName.substr(lastDot + 1);
    }
    return parts;
}

}  // namespace kestrum
