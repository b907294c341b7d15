#pragma once

#include <QListWidget>
#include <QString>

namespace kestrum {

// A folder list in the manner of a drive's directory box: the open folder's
// parents from the drive root down, the open folder, then its subfolders.
// Highlighting an entry only highlights it; double-click or Space opens it.
class FolderList : public QListWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    // Opens `folder`, which must lie inside `driveRoot`; no entry above the root is offered.
    void Open(const QString& driveRoot, const QString& folder);

    QString OpenFolder() const { return openFolder_; }

signals:
    void FolderOpened(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenEntry(QListWidgetItem* item);
    void AddEntry(const QString& text, const QString& path, int depth, bool open);
    void Refill();

    QString driveRoot_;
    QString openFolder_;
};

}  // namespace kestrum
