/*
 * Drives the options dialog through Qt Test to check its captions, its tab order, how it loads and
 * saves the five folder paths, and how its browse buttons hand work to the path chooser. Each test
 * builds its own Settings and an in-memory settings store, so the store's recorded writes show
 * exactly which keys a save sent out and in what order. initTestCase points HOME at one temporary
 * folder and creates models and site/pictures under another, so the browse tests have real folders
 * to start in and a known home to fall back on. Small helpers find named child widgets, the
 * dialog's chooser child and named buttons.
 */
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs/frmOptions.h"
#include "dialogs/frmPathChoose.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/TempDir.h"

using namespace kestrum;
using kestrum::test::Child;
using kestrum::test::Q;
using Writes = std::vector<kestrum::test::MemorySettingsStore::StoreWrite>;

class frmOptionsTest : public QObject {
    Q_OBJECT

private:
    // Becomes HOME for the whole run, so every QDir::homePath() fallback the browse tests expect
    // resolves to this empty temporary folder.
    kestrum::test::TempDir home_;
    // Holds the models and site/pictures folders the browse tests point at; site/pictures/gone is
    // never created, which gives the nearest-parent case a missing folder.
    kestrum::test::TempDir place_;

    // Looks a text field up by its object name; the names are used as the dialog sets them,
    // TxTTHUMBNAILFiles included.
    static QLineEdit& Field(frmOptions& dialog, const char* name) {
        return Child<QLineEdit>(dialog, name);
    }
    // Dereferences the first frmPathChoose child without a check, so it is only called after a
    // browse button has been clicked in the same test.
    static frmPathChoose& Chooser(frmOptions& dialog) {
        return *dialog.findChild<frmPathChoose*>();
    }
    static void Click(frmOptions& dialog, const char* button) {
        // Clicks with the left mouse button on the named push button, so the button's own clicked
        // handling runs as it would for a user.
        QTest::mouseClick(&Child<QPushButton>(dialog, button), Qt::LeftButton);
    }

private slots:
    // HOME is set before any dialog exists, so every later QDir::homePath() in these tests returns
    // the temporary home.
    void initTestCase() {
        qputenv("HOME", home_.Path().c_str());
        place_.MakeDir("models");
        place_.MakeDir("site/pictures");
    }

    // Compares the captions as exact strings, the five group box titles in the order findChildren
    // returns them, and a fixed window size.
    void showsTheCaptionsExactly() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QStringList frames;
        for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>()) frames.append(frame->title());
        QCOMPARE(frames, QStringList({"Path were the MPD files are located",
                                      "Path were the HTML files should be stored",
                                      "Path were the PICTURE files should be stored",
                                      "Path were the THUMBNAIL files should be stored",
                                      "Path were the LISTING file should be stored"}));
        // All five browse buttons must carry the same three-dot caption.
        for (const char* browse : {"CmdMPD", "CmdHTML", "CmdPICTURE", "CmdTHUMB", "CmdLISTING"})
            QCOMPARE(Child<QPushButton>(dialog, browse).text(), QString("..."));
        QCOMPARE(Child<QPushButton>(dialog, "BtSave").text(), QString("&Save"));
        QCOMPARE(Child<QPushButton>(dialog, "BtCancel").text(), QString("&Cancel"));
        QCOMPARE(dialog.size(), QSize(481, 283));
    }

    // Thirteen Tab stops cover five fields, Save and Cancel, the five browse buttons, and then the
    // first field again, which shows the order wraps. Activate gives the window real focus so Tab
    // moves it.
    void tabGoesThroughFieldsButtonsThenBrowseButtons() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        QVERIFY(kestrum::test::Activate(dialog));
        QCOMPARE(kestrum::test::TabVisits(Field(dialog, "TxtMPDFiles"), 13),
                 QStringList({"TxtMPDFiles", "TxtHTMLFiles", "TxtPICTUREFiles", "TxTTHUMBNAILFiles",
                              "TxtLISTINGFiles", "BtSave", "BtCancel", "CmdMPD", "CmdHTML",
                              "CmdPICTURE", "CmdTHUMB", "CmdLISTING", "TxtMPDFiles"}));
    }

    // Open shows the dialog without making it modal and copies each of the five SampleSettings
    // folders into its field.
    void opensWithTheFoldersOfTheSettings() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QCOMPARE(Field(dialog, "TxtMPDFiles").text(), QString("/models"));
        QCOMPARE(Field(dialog, "TxtHTMLFiles").text(), QString("/site"));
        QCOMPARE(Field(dialog, "TxtPICTUREFiles").text(), QString("/site/pictures"));
        QCOMPARE(Field(dialog, "TxTTHUMBNAILFiles").text(), QString("/site/thumbs"));
        QCOMPARE(Field(dialog, "TxtLISTINGFiles").text(), QString("/listing"));
    }

    // With empty Settings, Save still writes ten keys in a fixed order, the five PATH keys and
    // then the five LDVIEW keys, with an empty value for each unset one. The typed MPD path keeps
    // its space and trailing slash, and the dialog hides afterwards.
    void saveOnFirstUseWritesAllTenKeys() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Field(dialog, "TxtMPDFiles").setText("/home/ann/my models/");

        Click(dialog, "BtSave");

        QCOMPARE(store.writes, (Writes{{"PATH", "MPD", "/home/ann/my models/"},
                                       {"PATH", "HTML", ""},
                                       {"PATH", "PICTURE", ""},
                                       {"PATH", "THUMBNAIL", ""},
                                       {"PATH", "LISTING", ""},
                                       {"LDVIEW", "PATH", ""},
                                       {"LDVIEW", "PICTURESET", ""},
                                       {"LDVIEW", "THUMBNAILSET", ""},
                                       {"LDVIEW", "PICTURERESOLUTION", ""},
                                       {"LDVIEW", "THUMBNAILRESOLUTION", ""}}));
        QVERIFY(!dialog.isVisible());
    }

    // Typed values are stored as typed, so a blank-only thumbnail path is written as two spaces.
    // The LDVIEW keys have no fields here and are written back from the settings unchanged, and
    // the Settings object itself takes the new HTML path.
    void saveStoresTheFieldsAndKeepsTheLdviewSettings() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Field(dialog, "TxtHTMLFiles").setText("/web");
        Field(dialog, "TxTTHUMBNAILFiles").setText("  ");

        Click(dialog, "BtSave");

        QCOMPARE(store.writes, (Writes{{"PATH", "MPD", "/models"},
                                       {"PATH", "HTML", "/web"},
                                       {"PATH", "PICTURE", "/site/pictures"},
                                       {"PATH", "THUMBNAIL", "  "},
                                       {"PATH", "LISTING", "/listing"},
                                       {"LDVIEW", "PATH", "/opt/ldview/LDView"},
                                       {"LDVIEW", "PICTURESET", "Pictures"},
                                       {"LDVIEW", "THUMBNAILSET", "Thumbs"},
                                       {"LDVIEW", "PICTURERESOLUTION", "640"},
                                       {"LDVIEW", "THUMBNAILRESOLUTION", "40"}}));
        QCOMPARE(settings.HtmlPath, std::string("/web"));
    }

    // One row for each way of closing without saving: the Cancel button, the window's close box,
    // and Escape.
    void cancelCloseBoxAndEscapeDiscardEdits_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "Esc";
    }

    // Each way of closing must hide the dialog, write nothing and leave the settings as they were.
    // Reopening then shows /models again, which proves the /elsewhere edit was dropped and not
    // just hidden.
    void cancelCloseBoxAndEscapeDiscardEdits() {
        QFETCH(QString, how);
        const Settings before = kestrum::test::SampleSettings();
        Settings settings = before;
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        // Escape is sent to the focused field, so the window must be active for the key to reach
        // the dialog.
        QVERIFY(kestrum::test::Activate(dialog));
        Field(dialog, "TxtMPDFiles").setText("/elsewhere");
        Field(dialog, "TxtMPDFiles").setFocus();

        if (how == "Cancel") Click(dialog, "BtCancel");
        if (how == "close") dialog.close();
        if (how == "Esc") QTest::keyClick(&Field(dialog, "TxtMPDFiles"), Qt::Key_Escape);

        QVERIFY(!dialog.isVisible());
        QVERIFY(store.writes.empty());
        QCOMPARE(settings.MpdPath, before.MpdPath);
        dialog.Open();
        QCOMPARE(Field(dialog, "TxtMPDFiles").text(), QString("/models"));
    }

    // Return pressed in the listing field acts as Save: the settings take the new listing path,
    // all ten keys are written and the dialog hides.
    void enterSaves() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        QVERIFY(kestrum::test::Activate(dialog));
        Field(dialog, "TxtLISTINGFiles").setFocus();
        Field(dialog, "TxtLISTINGFiles").setText("/lists");

        QTest::keyClick(&Field(dialog, "TxtLISTINGFiles"), Qt::Key_Return);

        QCOMPARE(settings.ListingPath, std::string("/lists"));
        QCOMPARE(store.writes.size(), std::size_t{10});
        QVERIFY(!dialog.isVisible());
    }

    // Open after a save refills the fields from the settings the save updated, so the saved /pics
    // shows up.
    void reopeningShowsTheSavedValuesInTheSameWindow() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Field(dialog, "TxtPICTUREFiles").setText("/pics");
        Click(dialog, "BtSave");

        dialog.Open();
        QCOMPARE(Field(dialog, "TxtPICTUREFiles").text(), QString("/pics"));

        // Opening again while shown drops the unsaved edit.
        Field(dialog, "TxtPICTUREFiles").setText("/unsaved");
        dialog.Open();
        QVERIFY(dialog.isVisible());
        QCOMPARE(Field(dialog, "TxtPICTUREFiles").text(), QString("/pics"));
    }

    // Columns are the browse button to click, the MPD field text, that button's own field text,
    // and the folder the chooser must start in.
    void browseStartsAtTheFirstFilledField_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mpd");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("expected");
        const QString models = Q(place_.Path("models"));
        const QString pictures = Q(place_.Path("site/pictures"));
        // With its own field empty, the HTML button starts at the folder in the MPD field.
        QTest::newRow("HTML empty, MPD set") << "CmdHTML" << models << "" << models;
        QTest::newRow("own field first") << "CmdPICTURE" << models << pictures << pictures;
        QTest::newRow("THUMB falls back on MPD") << "CmdTHUMB" << models << "" << models;
        QTest::newRow("LISTING falls back on MPD") << "CmdLISTING" << models << "" << models;
        // Three spaces count as text, so they win over the MPD field; since they name no folder,
        // the chooser falls back to the home folder.
        QTest::newRow("blanks count as text") << "CmdHTML" << models << "   " << QDir::homePath();
        // MPD is empty and the own field names a folder that does not exist, so the chooser starts
        // at its nearest existing parent, site/pictures.
        QTest::newRow("folder gone: nearest parent")
            << "CmdHTML" << "" << Q(place_.Path("site/pictures/gone")) << pictures;
    }

    void browseStartsAtTheFirstFilledField() {
        QFETCH(QString, button);
        QFETCH(QString, mpd);
        QFETCH(QString, own);
        QFETCH(QString, expected);
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Field(dialog, "TxtMPDFiles").setText(mpd);
        // Maps each browse button to its own field; every button other than HTML, PICTURE and
        // THUMB lands on the listing field, which the rows only use for CmdLISTING.
        const char* ownField = button == "CmdHTML"      ? "TxtHTMLFiles"
                               : button == "CmdPICTURE" ? "TxtPICTUREFiles"
                               : button == "CmdTHUMB"   ? "TxTTHUMBNAILFiles"
                                                        : "TxtLISTINGFiles";
        Field(dialog, ownField).setText(own);

        // toLatin1 is needed because the click helper takes a plain C string name.
        Click(dialog, button.toLatin1().constData());

        // The chooser must be shown non-modal, leaving the options dialog usable.
        QVERIFY(Chooser(dialog).isVisible());
        QVERIFY(!Chooser(dialog).isModal());
        QCOMPARE(Chooser(dialog).CurrentFolder(), expected);
    }

    // MPD browse consults no other field. A first run through CmdPICTURE and StartAt(site) fixes
    // the chooser's current folder; after the chooser is cancelled and the HTML and PICTURE fields
    // get existing folders, CmdMPD with an empty MPD field must still open on that same folder.
    void browseForMpdIgnoresTheOtherFields() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Click(dialog, "CmdPICTURE");
        Chooser(dialog).StartAt(Q(place_.Path("site")));
        const QString currentOfCurrentDrive = Chooser(dialog).CurrentFolder();
        // reject closes the chooser without delivering a folder, so no field changes here.
        Chooser(dialog).reject();
        Field(dialog, "TxtHTMLFiles").setText(Q(place_.Path("models")));
        Field(dialog, "TxtPICTUREFiles").setText(Q(place_.Path("site/pictures")));

        Click(dialog, "CmdMPD");

        QCOMPARE(Chooser(dialog).CurrentFolder(), currentOfCurrentDrive);
    }

    // Each browse button gives the chooser its own target key and window title; the thumbnail
    // button's key is THUMB, not the THUMBNAIL settings key.
    void browseSetsKeyAndTitle_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::newRow("MPD") << "CmdMPD" << "MPD" << "Choose MPD path" << "TxtMPDFiles";
        QTest::newRow("HTML") << "CmdHTML" << "HTML" << "Choose HTML path" << "TxtHTMLFiles";
        QTest::newRow("PICTURE") << "CmdPICTURE" << "PICTURE" << "Choose Picture path"
                                 << "TxtPICTUREFiles";
        QTest::newRow("THUMB") << "CmdTHUMB" << "THUMB" << "Choose Thumbs path"
                               << "TxTTHUMBNAILFiles";
        QTest::newRow("LISTING") << "CmdLISTING" << "LISTING" << "Choose Listing path"
                                 << "TxtLISTINGFiles";
    }

    // OK in the chooser delivers the open folder into the field that matches the key but writes
    // nothing to the store; only Save does that.
    void browseSetsKeyAndTitle() {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, field);
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();

        Click(dialog, button.toLatin1().constData());
        QCOMPARE(Chooser(dialog).TargetKey(), key);
        QCOMPARE(Chooser(dialog).windowTitle(), title);

        Chooser(dialog).StartAt(Q(place_.Path("models")));
        QTest::mouseClick(&Child<QPushButton>(Chooser(dialog), "Command1"), Qt::LeftButton);
        QCOMPARE(Field(dialog, field.toLatin1().constData()).text(), Q(place_.Path("models")));
        QVERIFY(store.writes.empty());
    }

    // A folder taken from the chooser exists only in the field, so Cancel drops it: the settings
    // keep /site and reopening shows /site.
    void chosenFolderIsForgottenOnCancel() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Click(dialog, "CmdHTML");
        Chooser(dialog).StartAt(Q(place_.Path("models")));
        QTest::mouseClick(&Child<QPushButton>(Chooser(dialog), "Command1"), Qt::LeftButton);

        Click(dialog, "BtCancel");

        QCOMPARE(settings.HtmlPath, std::string("/site"));
        dialog.Open();
        QCOMPARE(Field(dialog, "TxtHTMLFiles").text(), QString("/site"));
    }

    // Keys the dialog does not map to a field: the settings key THUMBNAIL, a lower-case key, and
    // an empty one.
    void keyOutsideTheTableWritesNothing_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("THUMBNAIL") << "THUMBNAIL";
        QTest::newRow("lower case") << "mpd";
        QTest::newRow("empty") << "";
    }

    // The chooser still closes on OK, but no field takes the delivered folder.
    void keyOutsideTheTableWritesNothing() {
        QFETCH(QString, key);
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Click(dialog, "CmdMPD");
        // Replaces the MPD key that the CmdMPD click set, before OK delivers.
        Chooser(dialog).SetTargetKey(key);
        Chooser(dialog).StartAt(Q(place_.Path("models")));

        QTest::mouseClick(&Child<QPushButton>(Chooser(dialog), "Command1"), Qt::LeftButton);

        QVERIFY(!Chooser(dialog).isVisible());
        for (const char* field : {"TxtMPDFiles", "TxtHTMLFiles", "TxtPICTUREFiles",
                                  "TxTTHUMBNAILFiles", "TxtLISTINGFiles"})
            QVERIFY(Field(dialog, field).text() != Q(place_.Path("models")));
    }

    // Saving, which hides the options dialog, must also hide a chooser still open from a browse
    // button.
    void closingTheDialogClosesItsChooser() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmOptions dialog(settings, store);
        dialog.Open();
        Click(dialog, "CmdHTML");
        QVERIFY(Chooser(dialog).isVisible());

        Click(dialog, "BtSave");

        QVERIFY(!Chooser(dialog).isVisible());
    }
};

// QTEST_MAIN builds the application and runs each private slot in order; the moc include is needed
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(frmOptionsTest)
#include "frmOptionsTest.moc"
