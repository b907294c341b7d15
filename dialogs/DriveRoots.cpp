/*
 * Lists the places a folder chooser can start from and finds which of them holds a given folder,
 * matching by path prefix.
 */
#include "dialogs/DriveRoots.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace kestrum {

namespace {

bool Contains(const QString& root, const QString& folder) {
    if (folder == root) return true;
    // The added slash keeps "/media/disk" from counting as a parent of "/media/disk2". A root that
    // already ends in '/', such as "/", is used as it is.
    const QString prefix = root.endsWith('/') ? root : root + '/';
    return folder.startsWith(prefix);
}

}  // namespace

QStringList AvailableDriveRoots() {
    QStringList volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A mount of a single file is no place to choose a folder in.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            volumes.append(volume.rootPath());
    }
    volumes.sort();

    QStringList roots;
    // The root and home folders come first, then the sorted volumes. Duplicates, such as "/"
    // listed again among the mounts, are dropped.
    for (const QString& root : QStringList{QDir::rootPath(), QDir::homePath()} + volumes) {
        if (!roots.contains(root)) roots.append(root);
    }
    return roots;
}

QString DriveRootOf(const QString& folder, const QStringList& roots) {
    // Starting from "/" gives a folder that no root contains a result anyway. The longest
    // containing root wins, e.g. "/home/user/x" with the roots "/" and "/home/user" gives
    // "/home/user".
    QString best = QDir::rootPath();
    for (const QString& root : roots) {
        if (Contains(root, folder) && root.size() > best.size()) best = root;
    }
    return best;
}

}  // namespace kestrum
