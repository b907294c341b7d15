#pragma once

#include <QString>
#include <QStringList>

namespace kestrum {

// Linux has no drive letters; the chooser's "drives" are the root folder, the
// home folder and the mounted volumes, each named by the folder it starts at.
QStringList AvailableDriveRoots();

// The drive a folder lies on: the longest root that contains it, "/" at worst.
QString DriveRootOf(const QString& folder, const QStringList& roots);

}  // namespace kestrum
