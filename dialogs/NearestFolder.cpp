#include "dialogs/NearestFolder.h"

#include <QDir>
#include <QFileInfo>

namespace kestrum {

QString NearestExistingFolder(const QString& path) {
    // Only the path's own parents are tried: a relative path that leads nowhere
    // falls back to the home folder rather than to wherever the program was started.
    QString candidate = QDir::cleanPath(path);
    while (!candidate.isEmpty() && candidate != ".") {
        const QFileInfo info(candidate);
        if (info.isDir()) return QDir::cleanPath(info.absoluteFilePath());
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate) break;
        candidate = parent;
    }
    return QDir::homePath();
}

}  // namespace kestrum
