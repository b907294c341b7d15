#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QComboBox;
class QPushButton;

namespace kestrum {

class FolderList;

// A small window to pick a folder from a drive list and a folder list. It
// does not touch the settings: OK hands the open folder, with the target key
// its opener gave, to whoever listens to FolderChosen.
class frmPathChoose : public QDialog {
    Q_OBJECT

public:
    explicit frmPathChoose(QWidget* parent = nullptr);

    void SetTargetKey(const QString& key) { targetKey_ = key; }

    // Shows the drive of `folder`, then `folder` itself; a folder that does not
    // exist gives way to its nearest existing parent, else to the home folder.
    void StartAt(const QString& folder);

    // Shows the current folder of the drive the drive list shows.
    void StartAtCurrentFolder();

    QString CurrentDrive() const;
    QString CurrentFolder() const;

signals:
    void FolderChosen(const QString& targetKey, const QString& folder);

private:
    QStringList DrivesShown() const;
    void RefreshDrives();
    void ShowDrive(const QString& root);
    QString CurrentFolderOfDrive(const QString& root) const;
    void Drive1_Change();
    void Dir1_Opened(const QString& folder);
    void Command1_Click();

    QComboBox* Drive1;
    FolderList* Dir1;
    QPushButton* Command1;
    QPushButton* Command2;

    QString targetKey_;
    // The folder last opened on each drive during this program run.
    QMap<QString, QString> lastOpenedOnDrive_;
};

}  // namespace kestrum
