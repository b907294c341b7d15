/*
 * Drives the main window through QtTest, with fakes standing in for the settings store, message
 * boxes, LDView and the date, and checks captions, size, menus, focus order, the rule between the
 * index and model-page boxes, whole runs and closing mid-run. init builds a fresh temporary
 * folder, state, store, recorders and window before each test, and cleanup removes them, so no
 * test sees another's leftovers. UseCollection writes a model collection and points the store at
 * it for tests that need a real run. Most tests tick boxes, click Create and then read what the
 * fakes recorded; one starts a real shell script as LDView instead.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <QElapsedTimer>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "platform/QtProgramStarter.h"
#include "tests/run/RunFakes.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/Processes.h"
#include "window/ProgramIcon.h"
#include "window/StartUp.h"

namespace kestrum {

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithItsCaptionAndEverythingOff();
    void isAFixedSizeWindow();
    void theMenusCarryTheirCaptions();
    void focusStartsOnPicturesAndTabWalksTheGivenOrder();
    void tickingTheIndexEnablesModelPagesWithoutTickingIt();
    void createWithAnEmptyStoreAsksForTheModelFolder();
    void aRunEndsWithItsMessageAndAllBarsAtZero();
    void commandsAreDisabledDuringARunAndCreateCannotBeEnteredTwice();
    void closingDuringARunStopsItAndThenCloses();
    void closingWhileLdviewHangsEndsItWithinThreeSeconds();
    void theProgramIconIsDrawnFromSmallToLarge();

private:
    // Looks a control up by object name and type; a missing one ends the test program through
    // qFatal instead of giving null, so callers need no null check.
    template <class T>
    T* Control(const char* name) const {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        if (!control) qFatal("no control %s", name);
        return control;
    }
    void UseCollection();
    // Sends a left-button press and release to the named button, by default at its centre, as a
    // user's click would arrive.
    void Click(const char* name) { QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton); }

    // Each helper is held apart so init can rebuild it for every test and cleanup can choose the
    // order in which they go.
    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<modKestrum> state;
    std::unique_ptr<test::MemorySettingsStore> store;
    std::unique_ptr<test::RecordingMessages> messages;
    std::unique_ptr<test::FakeLdview> ldview;
    std::unique_ptr<test::FixedLongDate> longDate;
    std::unique_ptr<frmMain> window;
};

// The helpers are made before the window because the window is built from them.
void MainWindowTest::init() {
    dir = std::make_unique<test::TempDir>();
    state = std::make_unique<modKestrum>();
    store = std::make_unique<test::MemorySettingsStore>();
    messages = std::make_unique<test::RecordingMessages>();
    ldview = std::make_unique<test::FakeLdview>();
    longDate = std::make_unique<test::FixedLongDate>();
    // The LDView log path lies inside the temporary folder, so each test writes its log afresh.
    window = std::make_unique<frmMain>(*state, *store,
                                       RunServices{*ldview, *longDate, *messages, dir->Path("state/ldview.log")});
    // Main is run with the new state, store and window before the window is brought to the front.
    Main(*state, *store, *window);
    window->activateWindow();
    // Keyboard focus and Tab tests need the window to be the active one, so the test fails here if
    // it never becomes active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

// The window goes first because it was built from the other helpers; the folder goes next so its
// files are removed before the next init makes a new one.
void MainWindowTest::cleanup() {
    window.reset();
    dir.reset();
}

// Models come from the written collection; the site, picture and thumbnail folders are created
// empty, and LDView is named as a bare program name that the fake LDView stands in for.
void MainWindowTest::UseCollection() {
    test::WriteCollection(*dir);
    store->values["PATH/MPD"] = dir->Path("models");
    store->values["PATH/HTML"] = dir->MakeDir("site");
    store->values["PATH/PICTURE"] = dir->MakeDir("site/picture");
    store->values["PATH/THUMBNAIL"] = dir->MakeDir("site/thumbs");
    store->values["PATH/LISTING"] = dir->Path("site");
    store->values["LDVIEW/PATH"] = "ldview";
    // Main runs again so the window starts from the store just filled rather than the empty one
    // init used.
    Main(*state, *store, *window);
}

void MainWindowTest::startsWithItsCaptionAndEverythingOff() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Kestrum Version 2.00"));
    QCOMPARE(state->VersionText, std::string("2.00"));
    QCOMPARE(Control<QGroupBox>("Frame1")->title(), QStringLiteral("Choose what to create"));
    // Each box is found by its object name and must carry exactly this caption and start unticked.
    const std::pair<const char*, const char*> boxes[] = {{"ChkLISTING", "create listing"},
                                                         {"ChkINDEX", "create index page"},
                                                         {"ChkMODELPAGE", "create model pages"},
                                                         {"chkPICTURE", "create pictures"}};
    for (const auto& [name, caption] : boxes) {
        QCOMPARE(Control<QCheckBox>(name)->text(), QString::fromLatin1(caption));
        QVERIFY(!Control<QCheckBox>(name)->isChecked());
    }
    // Model pages depend on the index box, so with the index unticked it must start disabled.
    QVERIFY(!Control<QCheckBox>("ChkMODELPAGE")->isEnabled());
    QCOMPARE(Control<QCheckBox>("ChkLISTING")->toolTip(), QStringLiteral("Creates a listing for all MPD-files."));
    QCOMPARE(Control<QCheckBox>("chkPICTURE")->toolTip(),
             QStringLiteral("Creates pictures if the picture is older than the MPD-file."));
    // Every bar starts empty on a scale of 0 to 100.
    for (const char* bar : {"ProgressBarListing", "ProgressBarIndex", "ProgressBarPages", "ProgressBarPictures"}) {
        QCOMPARE(Control<QProgressBar>(bar)->value(), 0);
        QCOMPARE(Control<QProgressBar>(bar)->maximum(), 100);
    }
    QCOMPARE(Control<QPushButton>("CmdCreate")->text(), QStringLiteral("Create"));
    QVERIFY(Control<QPushButton>("CmdCreate")->isEnabled());
    // The run options held in the state must match the unticked boxes.
    QVERIFY(!state->runOptions.Pictures && !state->runOptions.Index && !state->runOptions.Listing &&
            !state->runOptions.ModelPages);
    QCOMPARE(store->reads.size(), std::size_t{12});  // the ten of the folders and LDView, the two of the site
}

void MainWindowTest::isAFixedSizeWindow() {
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->centralWidget()->size(), QSize(503, 186));
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void MainWindowTest::theMenusCarryTheirCaptions() {
    // The menus are found by their object names, and the ampersand in each title marks its
    // keyboard accelerator.
    QCOMPARE(Control<QMenu>("MDatei")->title(), QStringLiteral("&File"));
    QCOMPARE(Control<QAction>("MDateiBeenden")->text(), QStringLiteral("E&xit"));
    QCOMPARE(Control<QMenu>("MDateiOptionen")->title(), QStringLiteral("&Options"));
    QCOMPARE(Control<QAction>("MOptionenPreferenzen")->text(), QStringLiteral("&Preferences"));
    QCOMPARE(Control<QAction>("MOptionsLDViewOptions")->text(), QStringLiteral("&LDView Options"));
}

void MainWindowTest::focusStartsOnPicturesAndTabWalksTheGivenOrder() {
    // Focus must start on the picture box before any key is pressed.
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("chkPICTURE"));
    // "create model pages" is disabled at first, so Tab passes over it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("ChkINDEX"));

    // Ticking the index enables model pages, so this second walk from pictures must pass through
    // it.
    Click("ChkINDEX");
    Control<QWidget>("chkPICTURE")->setFocus();
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // From pictures the walk runs model pages, index, listing, then Create.
    QCOMPARE(walked, QStringList({"ChkMODELPAGE", "ChkINDEX", "ChkLISTING", "CmdCreate"}));
}

void MainWindowTest::tickingTheIndexEnablesModelPagesWithoutTickingIt() {
    auto* modelPages = Control<QCheckBox>("ChkMODELPAGE");
    // Enabling model pages must not tick it by itself.
    Click("ChkINDEX");
    QVERIFY(modelPages->isEnabled());
    QVERIFY(!modelPages->isChecked());
    Click("ChkMODELPAGE");
    QVERIFY(modelPages->isChecked());
    // Unticking the index both clears and disables model pages, so no page run can be left
    // requested without an index.
    Click("ChkINDEX");
    QVERIFY(!modelPages->isChecked());
    QVERIFY(!modelPages->isEnabled());
}

// With nothing filled into the store, the run must stop at the model-folder check.
void MainWindowTest::createWithAnEmptyStoreAsksForTheModelFolder() {
    Click("ChkLISTING");
    Click("chkPICTURE");
    Click("CmdCreate");
    // Exactly one Stop message must be shown.
    QCOMPARE(messages->shown.size(), std::size_t{1});
    QCOMPARE(messages->shown[0].title, std::string("Path"));
    QCOMPARE(messages->shown[0].text, std::string("Please update path information for MPD files in Option Dialog"));
    QVERIFY(messages->shown[0].icon == MessageIcon::Stop);
    // No LDView program is started and no model list is built.
    QVERIFY(ldview->programs.empty());
    QVERIFY(state->ModelList.empty());
}

void MainWindowTest::aRunEndsWithItsMessageAndAllBarsAtZero() {
    UseCollection();
    std::vector<int> barsWhileMessageOpen;
    // The bars are read while the closing message is open, to see the run's final values before
    // they are reset.
    messages->onShow = [&] {
        for (const char* bar : {"ProgressBarListing", "ProgressBarIndex", "ProgressBarPages", "ProgressBarPictures"})
            barsWhileMessageOpen.push_back(Control<QProgressBar>(bar)->value());
    };
    // All four boxes are ticked; the index goes before model pages so that model pages is enabled
    // when it is clicked.
    for (const char* box : {"ChkLISTING", "ChkINDEX", "ChkMODELPAGE", "chkPICTURE"}) Click(box);
    Click("CmdCreate");
    QCOMPARE(messages->shown.size(), std::size_t{1});
    QCOMPARE(messages->shown[0].title, std::string("Kestrum 2.00"));
    // The text uses "\n\r" exactly as shown, and the four files are the models of the written
    // collection.
    QCOMPARE(messages->shown[0].text, std::string("The OMR is refreshed.\n\r4 files have been processed."));
    // Every bar must read 100 while the message is up, and 0 once it has gone.
    QCOMPARE(barsWhileMessageOpen, std::vector<int>({100, 100, 100, 100}));
    for (const char* bar : {"ProgressBarListing", "ProgressBarIndex", "ProgressBarPages", "ProgressBarPictures"})
        QCOMPARE(Control<QProgressBar>(bar)->value(), 0);
    QVERIFY(Control<QPushButton>("CmdCreate")->isEnabled());
    QVERIFY2(Control<QCheckBox>("ChkMODELPAGE")->isEnabled(), "the index box is still ticked");
    // Focus must end on Create.
    QCOMPARE(window->focusWidget(), Control<QWidget>("CmdCreate"));
}

void MainWindowTest::commandsAreDisabledDuringARunAndCreateCannotBeEnteredTwice() {
    UseCollection();
    QStringList enabledDuringRun;
    // While the run's message is open, every command is checked for being disabled and Create is
    // pressed twice more, once by invoking its slot and once by clicking.
    messages->onShow = [&] {
        for (const char* name : {"CmdCreate", "ChkLISTING", "ChkINDEX", "ChkMODELPAGE", "chkPICTURE"})
            if (Control<QWidget>(name)->isEnabled()) enabledDuringRun << QString::fromLatin1(name);
        if (Control<QMenu>("MDateiOptionen")->isEnabled()) enabledDuringRun << "MDateiOptionen";
        QMetaObject::invokeMethod(window.get(),
                                  "CmdCreate_Click");  // a second press, as the event loop could deliver it
        Click("CmdCreate");
    };
    Click("ChkINDEX");
    Click("CmdCreate");
    // No command may be enabled while the message is open.
    QCOMPARE(enabledDuringRun, QStringList());
    // One message in all shows that neither extra press started a second run.
    QCOMPARE(messages->shown.size(), std::size_t{1});
    QVERIFY(!window->IsRunning());
    QVERIFY(Control<QWidget>("CmdCreate")->isEnabled());
    // Once the run is over, Create and the options menu must be enabled again.
    QVERIFY(Control<QMenu>("MDateiOptionen")->isEnabled());
}

void MainWindowTest::closingDuringARunStopsItAndThenCloses() {
    UseCollection();
    // The fake LDView closes the window just before its first program runs, which is in the middle
    // of a run.
    ldview->beforeRun = [&] { window->close(); };
    Click("chkPICTURE");
    Click("CmdCreate");
    // A run stopped by closing must show no closing message.
    QVERIFY(messages->shown.empty());
    QVERIFY(!window->isVisible());
    // The picture and thumbnail of the first model only.
    QCOMPARE(ldview->programs.size(), std::size_t{2});
    QVERIFY2(ldview->stops > 0, "closing asks LDView to stop");
    // The first model, finished before the stop took effect, is the only one in the change list.
    QCOMPARE(state->ChangeList.size(), std::size_t{1});
}

// A real LDView that hangs, with a child of its own, and does not hear a polite stop.
void MainWindowTest::closingWhileLdviewHangsEndsItWithinThreeSeconds() {
    // The script writes its own pid, ignores TERM, starts a sleep of its own in the background and
    // waits for it, so only a forceful stop ends it.
    UseCollection();
    const std::string pidFile = dir->Path("ldview.pid");
    const std::string hung =
        dir->Write("hung-ldview", "#!/bin/sh\necho $$ > '" + pidFile + "'\ntrap '' TERM\nsleep 600 &\nwait\n");
    // owner_all replaces the permissions, giving the owner execute permission so the script can be
    // started.
    std::filesystem::permissions(hung, std::filesystem::perms::owner_all);
    QtProgramStarter starter;
    // This second window uses the real program starter in place of the fake LDView, so a real
    // process is started.
    frmMain hungWindow(*state, *store, RunServices{starter, *longDate, *messages, dir->Path("state/ldview.log")});
    store->values["LDVIEW/PATH"] = hung;
    Main(*state, *store, hungWindow);
    // The window is closed only once the pid file exists, that is once the script is running.
    test::OnceFileExists(pidFile, hungWindow, [&] { hungWindow.close(); });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(hungWindow.findChild<QCheckBox*>("chkPICTURE"), Qt::LeftButton);
    QTest::mouseClick(hungWindow.findChild<QPushButton*>("CmdCreate"), Qt::LeftButton);
    // Closing must end the run in under three seconds despite the ignored TERM.
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(!hungWindow.isVisible());
    QVERIFY(messages->shown.empty());
    // The pid read back is used as the process group to check, so the background sleep is checked
    // along with the script.
    QVERIFY2(test::GroupEnds(std::stoi(test::ReadFile(pidFile))), "LDView outlived the window");
    QVERIFY2(state->ChangeList.empty(), "the model being rendered is not recorded");
    // The pictures folder and the thumbnails folder were already made by UseCollection; no site
    // file may be published from the interrupted run.
    QCOMPARE(test::PublishedFilesBelow(dir->Path("site")).size(), std::size_t{0});
}

// The picture is built into the program and drawn through the SVG library; a missing resource
// or an unreadable picture would leave the window frames with a blank or generic icon.
void MainWindowTest::theProgramIconIsDrawnFromSmallToLarge() {
    // The icon must not be null, and at each size it must have a transparent corner and an opaque
    // centre.
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    for (const int side : {16, 48, 256}) {
        const QImage image = icon.pixmap(side).toImage();
        // Asking for a pixmap of a given side must give an image of exactly that size.
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
    }
}

}  // namespace kestrum

// QTEST_MAIN makes the application object and runs each private slot in turn, with init before and
// cleanup after each one.
QTEST_MAIN(kestrum::MainWindowTest)
#include "MainWindowTest.moc"
