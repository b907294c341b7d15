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
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->data(Qt::UserRole).toString() == path) return list.item(row);
    }
    return nullptr;
}

}  // namespace

class frmPathChooseTest : public QObject {
    Q_OBJECT

private:
    // The home folder is a folder of its own for these tests, so the drive
    // list's "home" drive is known and empty.
    kestrum::test::TempDir home_;
    kestrum::test::TempDir place_;

private slots:
    void initTestCase() {
        qputenv("HOME", home_.Path().c_str());
        place_.MakeDir("models/2004");
        place_.MakeDir("models/2005");
    }

    void showsItsCaptionsAndControls() {
        frmPathChoose chooser;
        QCOMPARE(chooser.windowTitle(), QString("Choose Path"));
        QCOMPARE(Child<QPushButton>(chooser, "Command1").text(), QString("&OK"));
        QCOMPARE(Child<QPushButton>(chooser, "Command2").text(), QString("&Cancel"));
        QVERIFY(Child<QPushButton>(chooser, "Command1").isDefault());
        QCOMPARE(chooser.size(), QSize(297, 263));
    }

    void tabGoesFolderListDriveListOkCancel() {
        frmPathChoose chooser;
        QVERIFY(kestrum::test::Activate(chooser));
        QCOMPARE(kestrum::test::TabVisits(Child<QListWidget>(chooser, "Dir1"), 5),
                 QStringList({"Dir1", "Drive1", "Command1", "Command2", "Dir1"}));
    }

    void firstShowsTheHomeDriveAtItsRoot() {
        frmPathChoose chooser;
        chooser.StartAtCurrentFolder();
        QCOMPARE(chooser.CurrentDrive(), QDir::homePath());
        QCOMPARE(chooser.CurrentFolder(), QDir::homePath());
    }

    void startsAtAGivenFolderOnItsDrive() {
        frmPathChoose chooser;
        chooser.StartAt(Q(place_.Path("models")));
        QCOMPARE(chooser.CurrentFolder(), Q(place_.Path("models")));
        QCOMPARE(chooser.CurrentDrive(), DriveRootOf(Q(place_.Path("models")), AvailableDriveRoots()));
        QCOMPARE(Child<QComboBox>(chooser, "Drive1").currentData().toString(), chooser.CurrentDrive());
    }

    void startFolderThatIsGoneOpensItsNearestParent() {
        frmPathChoose chooser;
        chooser.StartAt(Q(place_.Path("models/1999/extra")));
        QCOMPARE(chooser.CurrentFolder(), Q(place_.Path("models")));
    }

    void folderListShowsParentsOpenFolderAndSubfolders() {
        frmPathChoose chooser;
        chooser.StartAt(Q(place_.Path("models")));
        auto& list = Child<QListWidget>(chooser, "Dir1");
        QVERIFY(EntryFor(list, "/"));
        QVERIFY(EntryFor(list, Q(place_.Path("models/2004"))));
        QVERIFY(EntryFor(list, Q(place_.Path("models/2005"))));
        QCOMPARE(list.currentItem()->data(Qt::UserRole).toString(), Q(place_.Path("models")));
    }

    void okDeliversTheOpenFolderNotTheHighlightedOne() {
        frmPathChoose chooser;
        chooser.SetTargetKey("HTML");
        chooser.StartAt(Q(place_.Path("models")));
        QSignalSpy chosen(&chooser, &frmPathChoose::FolderChosen);
        auto& list = Child<QListWidget>(chooser, "Dir1");
        list.setCurrentItem(EntryFor(list, Q(place_.Path("models/2004"))));

        QTest::mouseClick(&Child<QPushButton>(chooser, "Command1"), Qt::LeftButton);

        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0][0].toString(), QString("HTML"));
        QCOMPARE(chosen[0][1].toString(), Q(place_.Path("models")));
    }

    void doubleClickOrSpaceOpensAFolder() {
        frmPathChoose chooser;
        chooser.StartAt(Q(place_.Path("models")));
        auto& list = Child<QListWidget>(chooser, "Dir1");
        emit list.itemDoubleClicked(EntryFor(list, Q(place_.Path("models/2005"))));
        QCOMPARE(chooser.CurrentFolder(), Q(place_.Path("models/2005")));

        list.setCurrentItem(EntryFor(list, Q(place_.Path("models"))));
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(chooser.CurrentFolder(), Q(place_.Path("models")));
    }

    void changingDriveMovesToThatDrivesCurrentFolder() {
        frmPathChoose chooser;
        chooser.StartAt(Q(place_.Path("models/2004")));
        const QString placeDrive = chooser.CurrentDrive();
        QVERIFY(placeDrive != QDir::homePath());
        auto& drives = Child<QComboBox>(chooser, "Drive1");

        drives.setCurrentIndex(drives.findData(QDir::homePath()));
        QCOMPARE(chooser.CurrentFolder(), QDir::homePath());

        drives.setCurrentIndex(drives.findData(placeDrive));
        QCOMPARE(chooser.CurrentFolder(), Q(place_.Path("models/2004")));

        // With no folder of its own, the next opening shows the drive last shown.
        chooser.StartAtCurrentFolder();
        QCOMPARE(chooser.CurrentFolder(), Q(place_.Path("models/2004")));
    }

    void enterPressesOkEvenFromTheFolderList() {
        frmPathChoose chooser;
        chooser.StartAt(Q(place_.Path("models")));
        QVERIFY(kestrum::test::Activate(chooser));
        QSignalSpy chosen(&chooser, &frmPathChoose::FolderChosen);
        auto& list = Child<QListWidget>(chooser, "Dir1");
        list.setFocus();
        list.setCurrentItem(EntryFor(list, Q(place_.Path("models/2005"))));

        QTest::keyClick(&list, Qt::Key_Return);

        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0][1].toString(), Q(place_.Path("models")));
        QVERIFY(!chooser.isVisible());
    }

    void escapeAndCancelDeliverNothing() {
        frmPathChoose chooser;
        chooser.StartAt(Q(place_.Path("models")));
        QSignalSpy chosen(&chooser, &frmPathChoose::FolderChosen);

        QVERIFY(kestrum::test::Activate(chooser));
        Child<QComboBox>(chooser, "Drive1").setCurrentIndex(0);
        QTest::keyClick(&Child<QListWidget>(chooser, "Dir1"), Qt::Key_Escape);
        QVERIFY(!chooser.isVisible());

        QVERIFY(kestrum::test::Activate(chooser));
        QTest::mouseClick(&Child<QPushButton>(chooser, "Command2"), Qt::LeftButton);
        QVERIFY(!chooser.isVisible());

        QCOMPARE(chosen.count(), 0);
    }
};

// The folder helpers behind the chooser.
class ChooserPlacesTest : public QObject {
    Q_OBJECT

private slots:
    void driveIsTheLongestRootHoldingTheFolder() {
        const QStringList roots{"/", "/home/ann", "/media/stick"};
        QCOMPARE(DriveRootOf("/home/ann/models", roots), QString("/home/ann"));
        QCOMPARE(DriveRootOf("/home/ann", roots), QString("/home/ann"));
        QCOMPARE(DriveRootOf("/home/anne/models", roots), QString("/"));
        QCOMPARE(DriveRootOf("/media/stick/a/b", roots), QString("/media/stick"));
        QCOMPARE(DriveRootOf("/srv", roots), QString("/"));
    }

    void drivesBeginWithRootAndHomeWithoutRepeats() {
        QStringList roots = AvailableDriveRoots();
        QVERIFY(roots.size() >= 2);
        QCOMPARE(roots[0], QString("/"));
        QCOMPARE(roots[1], QDir::homePath());
        QCOMPARE(roots.removeDuplicates(), 0);
    }

    void homeAtTheRootIsListedOnce() {
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", "/");
        const QStringList roots = AvailableDriveRoots();
        qputenv("HOME", home);
        QCOMPARE(roots.count("/"), 1);
    }

    void nearestFolderOfWhatWasTyped() {
        kestrum::test::TempDir place;
        place.MakeDir("a/b");
        place.Write("a/file.txt", "x");
        QCOMPARE(NearestExistingFolder(Q(place.Path("a/b"))), Q(place.Path("a/b")));
        QCOMPARE(NearestExistingFolder(Q(place.Path("a/b/"))), Q(place.Path("a/b")));
        QCOMPARE(NearestExistingFolder(Q(place.Path("a/gone/deeper"))), Q(place.Path("a")));
        QCOMPARE(NearestExistingFolder(Q(place.Path("a/file.txt"))), Q(place.Path("a")));
        QCOMPARE(NearestExistingFolder("   "), QDir::homePath());
        QCOMPARE(NearestExistingFolder("no/such/folder"), QDir::homePath());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    {
        frmPathChooseTest chooser;
        failures += QTest::qExec(&chooser, argc, argv);
    }
    ChooserPlacesTest places;
    failures += QTest::qExec(&places, argc, argv);
    return failures;
}

#include "frmPathChooseTest.moc"
