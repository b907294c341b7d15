/*
 * A list widget showing one folder's chain from the drive root, then its subfolders. Each entry
 * keeps its full path under kPathRole. Open records the root and the folder, Refill rebuilds the
 * items from them, and FolderOpened tells listeners. Double-click and Space both reopen the list
 * on the chosen entry through OpenEntry.
 */
#include "dialogs/FolderList.h"

#include <QDir>
#include <QKeyEvent>
#include <QStyle>

namespace kestrum {

namespace {

constexpr int kPathRole = Qt::UserRole;

// The folders from the drive root down to `folder`, both included.
QStringList ChainFromRoot(const QString& driveRoot, const QString& folder) {
    QStringList chain;
    QDir dir(folder);
    while (true) {
        chain.prepend(dir.absolutePath());
        // The loop stops at the drive root, or when cdUp fails at "/". For example, the root
        // "/home/user" and the folder "/home/user/a/b" give "/home/user", "/home/user/a",
        // "/home/user/a/b".
        if (dir.absolutePath() == driveRoot || !dir.cdUp()) break;
    }
    return chain;
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::OpenEntry);
}

void FolderList::Open(const QString& driveRoot, const QString& folder) {
    driveRoot_ = driveRoot;
    openFolder_ = folder;
    Refill();
    // Emitted even when the same folder is opened again.
    emit FolderOpened(openFolder_);
}

// Enter is not taken here: the list passes it on, so it presses the dialog's default button.
void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space)
        OpenEntry(currentItem());
    else
        QListWidget::keyPressEvent(event);
}

void FolderList::OpenEntry(QListWidgetItem* item) {
    // A null item, such as Space on a list with no current entry, does nothing.
    if (item) Open(driveRoot_, item->data(kPathRole).toString());
}

void FolderList::AddEntry(const QString& text, const QString& path, int depth, bool open) {
    const QStyle::StandardPixmap icon = open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    // Indents two spaces per level. Subfolders sit one level below the open folder.
    auto* item = new QListWidgetItem(style()->standardIcon(icon), QString(depth * 2, ' ') + text, this);
    item->setData(kPathRole, path);
}

void FolderList::Refill() {
    clear();
    const QStringList chain = ChainFromRoot(driveRoot_, openFolder_);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& path = chain[depth];
        // The first entry shows its whole path, the others only their last name.
        AddEntry(depth == 0 ? path : QDir(path).dirName(), path, depth, true);
    }
    // Highlights the open folder, which is the last entry of the chain.
    setCurrentRow(count() - 1);

    const QDir open(openFolder_);
    // Sorted by name, ignoring case and following the locale; "." and ".." are left out.
    const QStringList subfolders =
        open.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : subfolders) AddEntry(name, open.absoluteFilePath(name), chain.size(), false);
}

}  // namespace kestrum
