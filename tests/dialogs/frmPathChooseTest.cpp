/*
 * Checks the folder chooser dialog and the helpers behind it: captions and tab order, a folder
 * list of parents and subfolders, a drive combo box that remembers the last folder opened on each
 * drive, and that only OK or Enter emit FolderChosen with the target key and the open folder.
 * DriveRootOf, AvailableDriveRoots and NearestExistingFolder are also tested on their own. HOME is
 * redirected to a temporary folder, and models/2004 and models/2005 are created under a second one
 * that the tests expect to lie on a drive other than home.
 */
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "dialogs/DriveRoots.h"
#include "dialogs/NearestFolder.h"
#include "dialogs/frmPathChoose.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/TempDir.h"

using namespace kestrum;
using kestrum::test::Child;
using kestrum::test::Q;

namespace {

// The folder list's entry for `path`.
QListWidgetItem* EntryFor(QListWidget& list, const QString& path) {
    // Matches on the full path kept under Qt::UserRole rather than on the shown text, and returns
    // nullptr when no row holds that path, which the callers' QVERIFY turns into a failure.
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->data(Qt::UserRole).toString() == path) return list.item(row);
    }
    return nullptr;
}

}  // namespace

class frmPathChooseTest : public QObject {
    Q_OBJECT

    // The home folder is a folder of its own for these tests, so the drive
    // list's "home" drive is known and empty.
    kestrum::test::TempDir home_;
    kestrum::test::TempDir place_;

    // Absolute path of a name inside the temporary place folder, as a QString for comparing with
    // the chooser's values.
    QString Place(const char* name) const { return Q(place_.Path(name)); }

private slots:
    // HOME is set before any chooser is built, so its home drive is the empty temporary folder.
    void initTestCase() {
        qputenv("HOME", home_.Path().c_str());
        place_.MakeDir("models/2004");
        place_.MakeDir("models/2005");
    }

    // Layout and keys.

    void showsItsCaptionsAndControls() {
        frmPathChoose chooser;
        QCOMPARE(chooser.windowTitle(), QString("Choose Path"));
        QCOMPARE(Child<QPushButton>(chooser, "Command1").text(), QString("&OK"));
        QCOMPARE(Child<QPushButton>(chooser, "Command2").text(), QString("&Cancel"));
        // Fixed window size the chooser must open with.
        QCOMPARE(chooser.size(), QSize(297, 263));
    }

    void tabGoesFolderListDriveListOkCancel() {
        frmPathChoose chooser;
        QVERIFY(kestrum::test::Activate(chooser));
        // Five Tab stops: the four controls, then back to the folder list, which shows the order
        // wraps.
        QCOMPARE(kestrum::test::TabVisits(Child<QListWidget>(chooser, "Dir1"), 5),
                 QStringList({"Dir1", "Drive1", "Command1", "Command2", "Dir1"}));
    }

    // Folders and drives.

    void folderListShowsParentsAndSubfoldersAndOpensOnDoubleClickOrSpace() {
        // The list holds the root folder as a parent entry and each subfolder of the started
        // folder, and highlights the started folder itself. A double-click on an entry or Space on
        // the highlighted one opens that folder.
        frmPathChoose chooser;
        chooser.StartAt(Place("models"));
        auto& list = Child<QListWidget>(chooser, "Dir1");
        QVERIFY(EntryFor(list, "/"));
        QCOMPARE(list.currentItem()->data(Qt::UserRole).toString(), Place("models"));
        QVERIFY(EntryFor(list, Place("models/2004")));

        // Emitting the signal directly stands in for a mouse double-click on the 2005 entry.
        emit list.itemDoubleClicked(EntryFor(list, Place("models/2005")));
        QCOMPARE(chooser.CurrentFolder(), Place("models/2005"));

        list.setCurrentItem(EntryFor(list, Place("models")));
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(chooser.CurrentFolder(), Place("models"));
    }

    // With nothing remembered, StartAtCurrentFolder opens the home drive at the home folder.
    // Picking a drive in the combo box reopens the folder last opened on it.
    void eachDriveKeepsTheFolderLastOpenedOnIt() {
        frmPathChoose chooser;
        chooser.StartAtCurrentFolder();
        QCOMPARE(chooser.CurrentDrive(), QDir::homePath());
        QCOMPARE(chooser.CurrentFolder(), QDir::homePath());

        chooser.StartAt(Place("models/2004"));
        const QString placeDrive = chooser.CurrentDrive();
        // The expected drive is worked out with the same helpers the chooser uses, so the test
        // does not depend on how this machine's drives are laid out.
        QCOMPARE(placeDrive, DriveRootOf(Place("models/2004"), AvailableDriveRoots()));
        QVERIFY(placeDrive != QDir::homePath());
        auto& drives = Child<QComboBox>(chooser, "Drive1");
        QCOMPARE(drives.currentData().toString(), placeDrive);

        drives.setCurrentIndex(drives.findData(QDir::homePath()));
        QCOMPARE(chooser.CurrentFolder(), QDir::homePath());

        drives.setCurrentIndex(drives.findData(placeDrive));
        QCOMPARE(chooser.CurrentFolder(), Place("models/2004"));

        // With no folder of its own, the next opening shows the drive last shown.
        chooser.StartAtCurrentFolder();
        QCOMPARE(chooser.CurrentFolder(), Place("models/2004"));
    }

    // Closing: only OK and Enter deliver, and they deliver the open folder, not the highlighted one.

    void closingDeliversTheOpenFolderOnlyOnOkOrEnter_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("delivers");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Enter in the folder list") << "Enter" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("Esc") << "Esc" << false;
    }

    // models is open while models/2004 is only highlighted, so a delivering close must report
    // models, together with the HTML key set beforehand.
    void closingDeliversTheOpenFolderOnlyOnOkOrEnter() {
        QFETCH(QString, how);
        QFETCH(bool, delivers);
        frmPathChoose chooser;
        chooser.SetTargetKey("HTML");
        chooser.StartAt(Place("models"));
        QVERIFY(kestrum::test::Activate(chooser));
        QSignalSpy chosen(&chooser, &frmPathChoose::FolderChosen);
        auto& list = Child<QListWidget>(chooser, "Dir1");
        list.setFocus();
        list.setCurrentItem(EntryFor(list, Place("models/2004")));

        if (how == "OK") kestrum::test::Click(chooser, "Command1");
        if (how == "Enter") QTest::keyClick(&list, Qt::Key_Return);
        if (how == "Cancel") kestrum::test::Click(chooser, "Command2");
        if (how == "Esc") QTest::keyClick(&list, Qt::Key_Escape);

        QVERIFY(!chooser.isVisible());
        QCOMPARE(chosen.count(), delivers ? 1 : 0);
        if (delivers) QCOMPARE(chosen[0], (QVariantList{"HTML", Place("models")}));
    }

    // The folder helpers behind the chooser.

    void driveIsTheLongestRootHoldingTheFolder() {
        // The longest root that holds the folder wins, and roots match only at folder boundaries:
        // /home/anne/models is not inside /home/ann, so it falls to the root.
        const QStringList roots{"/", "/home/ann", "/media/stick"};
        QCOMPARE(DriveRootOf("/home/ann/models", roots), QString("/home/ann"));
        QCOMPARE(DriveRootOf("/home/ann", roots), QString("/home/ann"));
        QCOMPARE(DriveRootOf("/home/anne/models", roots), QString("/"));
        QCOMPARE(DriveRootOf("/media/stick/a/b", roots), QString("/media/stick"));
        QCOMPARE(DriveRootOf("/srv", roots), QString("/"));
    }

    // The drive list starts with the root and then home and holds no repeats; with HOME set to the
    // root, the root appears once.
    void drivesBeginWithRootAndHomeWithoutRepeats() {
        QStringList roots = AvailableDriveRoots();
        QVERIFY(roots.size() >= 2);
        QCOMPARE(roots[0], QString("/"));
        QCOMPARE(roots[1], QDir::homePath());
        QCOMPARE(roots.removeDuplicates(), 0);

        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", "/");
        roots = AvailableDriveRoots();
        // HOME is restored at once, so later tests still see the temporary home.
        qputenv("HOME", home);
        QCOMPARE(roots.count("/"), 1);
    }

    // A trailing slash is dropped, a missing tail walks up to its nearest existing parent, a file
    // gives its folder, and blanks or a relative path that names no folder fall back to home.
    void nearestFolderOfWhatWasTyped() {
        place_.Write("models/file.txt", "x");
        QCOMPARE(NearestExistingFolder(Place("models/2004")), Place("models/2004"));
        QCOMPARE(NearestExistingFolder(Place("models/2004/")), Place("models/2004"));
        QCOMPARE(NearestExistingFolder(Place("models/gone/deeper")), Place("models"));
        QCOMPARE(NearestExistingFolder(Place("models/file.txt")), Place("models"));
        QCOMPARE(NearestExistingFolder("   "), QDir::homePath());
        QCOMPARE(NearestExistingFolder("no/such/folder"), QDir::homePath());
    }
};

QTEST_MAIN(frmPathChooseTest)
#include "frmPathChooseTest.moc"
