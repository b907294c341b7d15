#include "dialogs/frmPathChoose.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "dialogs/DriveRoots.h"
#include "dialogs/FolderList.h"
#include "dialogs/NearestFolder.h"
#include "dialogs/TabOrder.h"
#include "dialogs/Twips.h"

namespace kestrum {

frmPathChoose::frmPathChoose(QWidget* parent)
    : QDialog(parent),
      Drive1(new QComboBox(this)),
      Dir1(new FolderList(this)),
      Command1(new QPushButton(tr("&OK"), this)),
      Command2(new QPushButton(tr("&Cancel"), this)) {
    setWindowTitle(tr("Choose Path"));
    setFixedSize(TwipsSize(4455, 3945));

    Drive1->setObjectName("Drive1");
    Dir1->setObjectName("Dir1");
    Command1->setObjectName("Command1");
    Command2->setObjectName("Command2");
    PlaceInTwips(*Drive1, 120, 120, 4215, 315);
    PlaceInTwips(*Dir1, 120, 480, 4215, 2790);
    PlaceInTwips(*Command1, 1080, 3480, 1215, 375);
    PlaceInTwips(*Command2, 2520, 3480, 1095, 375);
    Command1->setDefault(true);

    SetTabOrderChain({Dir1, Drive1, Command1, Command2});

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmPathChoose::Drive1_Change);
    connect(Dir1, &FolderList::FolderOpened, this, &frmPathChoose::Dir1_Opened);
    connect(Command1, &QPushButton::clicked, this, &frmPathChoose::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Until an opener says otherwise, the chooser shows the home folder.
    StartAtCurrentFolder();
}

void frmPathChoose::StartAt(const QString& folder) {
    RefreshDrives();
    const QString existing = NearestExistingFolder(folder);
    const QString root = DriveRootOf(existing, DrivesShown());
    ShowDrive(root);
    Dir1->Open(root, existing);
}

void frmPathChoose::StartAtCurrentFolder() {
    RefreshDrives();
    Dir1->Open(CurrentDrive(), CurrentFolderOfDrive(CurrentDrive()));
}

QString frmPathChoose::CurrentDrive() const { return Drive1->currentData().toString(); }

QString frmPathChoose::CurrentFolder() const { return Dir1->OpenFolder(); }

QStringList frmPathChoose::DrivesShown() const {
    QStringList roots;
    for (int i = 0; i < Drive1->count(); ++i) roots.append(Drive1->itemData(i).toString());
    return roots;
}

// Volumes come and go while the program runs; the list shows those mounted now.
void frmPathChoose::RefreshDrives() {
    const QString shown = CurrentDrive();
    const QSignalBlocker quiet(Drive1);
    Drive1->clear();
    for (const QString& root : AvailableDriveRoots()) Drive1->addItem(root, root);
    const int index = Drive1->findData(shown);
    // The drive shown stays, unless it is gone or nothing was shown yet.
    Drive1->setCurrentIndex(index >= 0 ? index : Drive1->findData(QDir::homePath()));
}

// Showing another drive moves the folder list there, as the user's own pick would.
void frmPathChoose::ShowDrive(const QString& root) { Drive1->setCurrentIndex(Drive1->findData(root)); }

QString frmPathChoose::CurrentFolderOfDrive(const QString& root) const {
    const QString last = lastOpenedOnDrive_.value(root, root);
    // The folder may have gone since; stay on the drive all the same.
    const QString existing = NearestExistingFolder(last);
    return DriveRootOf(existing, {root}) == root ? existing : root;
}

void frmPathChoose::Drive1_Change() { Dir1->Open(CurrentDrive(), CurrentFolderOfDrive(CurrentDrive())); }

void frmPathChoose::Dir1_Opened(const QString& folder) { lastOpenedOnDrive_.insert(CurrentDrive(), folder); }

void frmPathChoose::Command1_Click() {
    emit FolderChosen(targetKey_, CurrentFolder());
    accept();
}

}  // namespace kestrum
