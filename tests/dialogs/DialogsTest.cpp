/*
 * Exercises the settings dialogs and the folder chooser through their controls: captions, sizes
 * and Tab order, each way of closing and whether it saves, the offer to make missing folders, the
 * [SITE] section, the LDView size lists, browsing, and the folder helpers behind the chooser. The
 * Dialogs struct wires the options, LDView and site dialogs to one Settings, one in-memory store
 * and one message recorder, and finds the chooser as a child of the options dialog. The Scripted
 * subclasses replace the file dialogs with a preset answer and record where they were asked to
 * start. initTestCase points HOME at an empty temporary folder and makes the folders the tests
 * browse, before any test runs.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <utility>

#include "dialogs/DriveRoots.h"
#include "dialogs/NearestFolder.h"
#include "dialogs/frmLDView.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmPathChoose.h"
#include "dialogs/frmSite.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempDir.h"

using namespace kestrum;
using Writes = std::vector<kestrum::test::MemorySettingsStore::StoreWrite>;

namespace {

// All ten settings filled, each with a value of its own.
Settings SampleSettings() {
    // All twelve fields are filled. SetsTable and Owner belong to the [SITE] section, which the
    // path and LDView dialogs do not write, so AllTenKeys leaves them out.
    return {.MpdPath = "/models",
            .HtmlPath = "/site",
            .PicturePath = "/site/pictures",
            .ThumbnailPath = "/site/thumbs",
            .ListingPath = "/listing",
            .LdviewPath = "/opt/ldview/LDView",
            .PictureSet = "Pictures",
            .ThumbnailSet = "Thumbs",
            .PictureResolution = "640",
            .ThumbnailResolution = "40",
            .SetsTable = "/data/sets.csv.gz",
            .Owner = "Ann Builder"};
}

// What a save must write: all ten keys, in this order.
Writes AllTenKeys(const Settings& s) {
    // Writes are compared as a whole vector, so a save must write exactly these section, key and
    // value triples, in this order.
    return {{"PATH", "MPD", s.MpdPath},
            {"PATH", "HTML", s.HtmlPath},
            {"PATH", "PICTURE", s.PicturePath},
            {"PATH", "THUMBNAIL", s.ThumbnailPath},
            {"PATH", "LISTING", s.ListingPath},
            {"LDVIEW", "PATH", s.LdviewPath},
            {"LDVIEW", "PICTURESET", s.PictureSet},
            {"LDVIEW", "THUMBNAILSET", s.ThumbnailSet},
            {"LDVIEW", "PICTURERESOLUTION", s.PictureResolution},
            {"LDVIEW", "THUMBNAILRESOLUTION", s.ThumbnailResolution}};
}

// The named control of a window; a test cannot go on without it.
template <typename Control = QWidget>
Control& Child(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    // qFatal stops the whole run instead of failing one test, since every caller goes on to use
    // the reference it returns.
    if (!control) qFatal("no control named %s", qPrintable(name));
    return *control;
}

void Click(const QWidget& window, const QString& button) {
    QTest::mouseClick(&Child<QPushButton>(window, button), Qt::LeftButton);
}

// The text of every line edit in the dialog, in the order findChildren returns them; comparing two
// such lists shows whether any field changed.
QStringList FieldTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLineEdit* field : dialog.findChildren<QLineEdit*>()) texts.append(field->text());
    return texts;
}

// Makes the window the active one, as a user's click would, so keys reach it.
bool Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The object names of the controls Tab visits, starting at `first`.
QStringList TabVisits(QWidget& first, qsizetype count) {
    // Focus is given as Tab would give it, so the dialog's tab chain starts from this control.
    first.setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The first control counts as a visit, so a count of 9 presses Tab eight times. The expected
    // lists end with their first name to show that the order wraps round.
    while (visited.size() < count) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    return visited;
}

// The chooser's folder list entry for `path`.
QListWidgetItem* EntryFor(QListWidget& list, const QString& path) {
    for (int row = 0; row < list.count(); ++row) {
        // Matches the full path each entry keeps as UserRole data, not the text shown. Returns
        // nullptr when no entry holds the path.
        if (list.item(row)->data(Qt::UserRole).toString() == path) return list.item(row);
    }
    return nullptr;
}

// Answers the LDView file dialog as a user would, without showing it.
class ScriptedLDView : public frmLDView {
public:
    using frmLDView::frmLDView;
    QString answer;
    QStringList startsAsked;

protected:
    // An empty answer stands for the user cancelling the file dialog.
    QString PickLdviewFile(const QString& start) override {
        startsAsked.append(start);
        return answer;
    }
};

// Answers the file dialog of the table of sets as a user would, without showing it.
class ScriptedSite : public frmSite {
public:
    using frmSite::frmSite;
    QString answer;
    QStringList startsAsked;

protected:
    QString PickSetsTable(const QString& start) override {
        startsAsked.append(start);
        return answer;
    }
};

// The dialogs as the main window has them: the three settings dialogs on one set of
// settings and one store, and the folder chooser of the path options.
struct Dialogs {
    explicit Dialogs(Settings start = SampleSettings()) : settings(std::move(start)) {}

    // Any name other than LDView, Site and Chooser opens the path options. The chooser is only
    // shown, while the dialogs' Open also refills their fields from the settings.
    QDialog& Open(const QString& which) {
        if (which == "LDView") {
            ldview.Open();
            return ldview;
        }
        if (which == "Site") {
            site.Open();
            return site;
        }
        if (which == "Chooser") {
            chooser.show();
            return chooser;
        }
        options.Open();
        return options;
    }

    // Members are built in declaration order. settings, store and messages must exist before the
    // dialogs that take them, and options before the chooser reference that searches its children.
    Settings settings;
    kestrum::test::MemorySettingsStore store;
    kestrum::test::RecordingMessages messages;
    frmOptions options{settings, store, messages};
    // The last argument is the program that the empty LDView path field shows as its placeholder.
    ScriptedLDView ldview{settings, store, messages, "/usr/bin/kestrum-snapshot"};
    // The last argument is the name the owner field shows as its placeholder while the owner is
    // empty.
    ScriptedSite site{settings, store, messages, "Ann Account"};
    frmPathChoose& chooser = *options.findChild<frmPathChoose*>();
};

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

    // The home folder is a folder of its own, so the chooser's "home" drive is known and empty.
    kestrum::test::TempDir home_;
    // Holds the model and site folders made in initTestCase, apart from the home folder.
    kestrum::test::TempDir place_;

    QString Place(const char* name) const { return QString::fromStdString(place_.Path(name)); }

private slots:
    void initTestCase() {
        // Set before any dialog is made, so QDir::homePath and a leading '~' resolve into home_.
        qputenv("HOME", home_.Path().c_str());
        place_.MakeDir("models/2004");
        place_.MakeDir("models/2005");
        place_.MakeDir("site/pictures");
    }

    // Layout and keys.

    void showsItsCaptionsSizeAndTabOrder_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("buttons");  // name=caption
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("tabVisits");
        // Tab visits the five text fields, then Save and Cancel, then the five browse buttons, and
        // returns to the first field.
        QTest::newRow("Options") << "Options"
                                 << "Options"
                                 << QStringList{"Path were the MPD files are located",
                                                "Path were the HTML files should be stored",
                                                "Path were the PICTURE files should be stored",
                                                "Path were the THUMBNAIL files should be stored",
                                                "Path were the LISTING file should be stored"}
                                 << QStringList{"CmdMPD=...",     "CmdHTML=...",  "CmdPICTURE=...",  "CmdTHUMB=...",
                                                "CmdLISTING=...", "BtSave=&Save", "BtCancel=&Cancel"}
                                 << QSize(481, 283)
                                 << QStringList{"TxtMPDFiles",       "TxtHTMLFiles",    "TxtPICTUREFiles",
                                                "TxTTHUMBNAILFiles", "TxtLISTINGFiles", "BtSave",
                                                "BtCancel",          "CmdMPD",          "CmdHTML",
                                                "CmdPICTURE",        "CmdTHUMB",        "CmdLISTING",
                                                "TxtMPDFiles"};
        QTest::newRow("LDView") << "LDView"
                                << "LDView Options"
                                << QStringList{"LDView Path", "LDView Preference Set for pictures",
                                               "LDView Dimension for Pictures ", "LDView Preference Set for thumbnails",
                                               "LDView Dimension for Thumbnails"}
                                << QStringList{"CmdBrowse=...", "BtSave=&Save", "BtCancel=&Cancel"} << QSize(375, 294)
                                << QStringList{"TxtLDViewPath", "CmdBrowse",       "TxtPictureSet",
                                               "CombPicture",   "TxtThumbnailSet", "Combo1",
                                               "BtSave",        "BtCancel",        "TxtLDViewPath"};
        // The chooser has no frames. Tab goes from the folder list to the drive box, then to OK
        // and Cancel.
        QTest::newRow("Chooser") << "Chooser"
                                 << "Choose Path" << QStringList{} << QStringList{"Command1=&OK", "Command2=&Cancel"}
                                 << QSize(297, 263) << QStringList{"Dir1", "Drive1", "Command1", "Command2", "Dir1"};
    }

    void showsItsCaptionsSizeAndTabOrder() {
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, buttons);
        QFETCH(QSize, size);
        QFETCH(QStringList, tabVisits);
        Dialogs dialogs;
        QDialog& window = dialogs.Open(dialog);
        QCOMPARE(window.windowTitle(), title);
        QStringList shownFrames;
        for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) shownFrames.append(frame->title());
        QCOMPARE(shownFrames, frames);
        for (const QString& button : buttons)
            QCOMPARE(Child<QPushButton>(window, button.section('=', 0, 0)).text(), button.section('=', 1));
        QCOMPARE(window.size(), size);
        // All three stay modeless, so other windows can be used while one is open.
        QVERIFY(!window.isModal());
        // Key presses reach only the active window, so the Tab walk needs it active.
        QVERIFY(Activate(window));
        QCOMPARE(TabVisits(Child(window, tabVisits[0]), tabVisits.size()), tabVisits);
    }

    // Saving and discarding, the same in both settings dialogs; a save from either keeps the
    // settings of the other.

    void closingSavesOrDiscardsTheEdits_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saves");
        // Each dialog edits a field that only it holds, so a save that writes all ten keys also
        // proves the other dialog's five values were kept.
        const std::pair<const char*, const char*> dialogs[]{{"Options", "TxtLISTINGFiles"},
                                                            {"LDView", "TxtThumbnailSet"}};
        const std::pair<const char*, bool> ways[]{{"Save", true},
                                                  {"Enter", true},
                                                  {"Cancel", false},
                                                  {"close box", false},
                                                  {"Esc", false},
                                                  {"open again", false},
                                                  {"Save to a full disk", false}};
        // Two dialogs times seven ways give fourteen rows, named like "LDView, Esc".
        for (const auto& [dialog, field] : dialogs)
            for (const auto& [how, saves] : ways)
                QTest::addRow("%s, %s", dialog, how) << dialog << field << how << saves;
    }

    void closingSavesOrDiscardsTheEdits() {
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(bool, saves);
        Dialogs dialogs;
        QDialog& window = dialogs.Open(dialog);
        QVERIFY(Activate(window));
        auto& edited = Child<QLineEdit>(window, field);
        const QString before = edited.text();
        edited.setFocus();
        // The spaces show that the text is stored as typed, without trimming.
        edited.setText(" edited ");

        const bool fullDisk = how == "Save to a full disk";
        // With failingFile set, the store fails writes to that file, and the message checked below
        // must carry the disk-full error.
        if (fullDisk) dialogs.store.failingFile = "/home/ann/.config/KESTRUM/KESTRUM.ini";
        if (how == "Save" || fullDisk) Click(window, "BtSave");
        // Return in a field triggers the dialog's default button, Save.
        if (how == "Enter") QTest::keyClick(&edited, Qt::Key_Return);
        if (how == "Cancel") Click(window, "BtCancel");
        if (how == "close box") window.close();
        if (how == "Esc") QTest::keyClick(&edited, Qt::Key_Escape);
        // Opening the dialog again while it is shown refills its fields, dropping the edit and
        // leaving the dialog visible.
        if (how == "open again") dialogs.Open(dialog);

        // A save that cannot be written says why and keeps the dialog open with the edit.
        QCOMPARE(window.isVisible(), how == "open again" || fullDisk);
        QCOMPARE(dialogs.messages.shown.size(), fullDisk ? 1u : 0u);
        if (fullDisk) {
            QCOMPARE(dialogs.messages.shown[0].title, window.windowTitle().toStdString());
            QCOMPARE(dialogs.messages.shown[0].text, std::string("Saving the settings failed.\n\n"
                                                                 "/home/ann/.config/KESTRUM/KESTRUM.ini\n"
                                                                 "No space left on device"));
            QCOMPARE(edited.text(), QString(" edited "));
        }
        // A save writes all ten keys, the other dialog's five as they were, the edit as typed.
        Settings expected = SampleSettings();
        (dialog == "Options" ? expected.ListingPath : expected.ThumbnailSet) = " edited ";
        // A save that failed records no writes at all.
        QCOMPARE(dialogs.store.writes, saves ? AllTenKeys(expected) : Writes{});
        // Reopening refills the same window from the settings.
        dialogs.Open(dialog);
        // After a failed save the reopened field shows the text from before, so the settings kept
        // their old value.
        QCOMPARE(edited.text(), saves ? QString(" edited ") : before);
    }

    // Save offers to make each folder that does not exist: Yes makes it, No keeps it as typed,
    // Cancel returns to the dialog with nothing stored.
    void saveOffersToMakeFoldersThatDoNotExist() {
        Dialogs dialogs;
        QDialog& window = dialogs.Open("Options");
        // MPD and LISTING name the existing models folder. 'new site' and 'thumbs' do not exist,
        // and the picture path starts with '~', which resolves under home_.
        const std::pair<const char*, QString> typed[] = {
            {"TxtMPDFiles", Place("models")},          {"TxtHTMLFiles", Place("new site")},
            {"TxtPICTUREFiles", "~/new site/picture"}, {"TxTTHUMBNAILFiles", Place("thumbs")},
            {"TxtLISTINGFiles", Place("models")},
        };
        for (const auto& [field, text] : typed) Child<QLineEdit>(window, field).setText(text);

        // Answers go to the questions in the order they are asked. Yes makes 'new site', then
        // Cancel at the picture folder stops the save.
        dialogs.messages.answers = {Answer::Yes, Answer::Cancel};
        Click(window, "BtSave");
        QVERIFY(window.isVisible());
        QVERIFY(dialogs.store.writes.empty());
        // A folder made before the Cancel stays made.
        QVERIFY(std::filesystem::is_directory(place_.Path("new site")));

        dialogs.messages.asked.clear();
        // 'new site' exists now, so only two questions come. Yes makes the picture folder under
        // home, and No leaves 'thumbs' unmade but still saved as typed.
        dialogs.messages.answers = {Answer::Yes, Answer::No};
        Click(window, "BtSave");
        QVERIFY(!window.isVisible());
        // Each question carries the dialog's title in front and the folder with '~' already
        // resolved.
        QCOMPARE(dialogs.messages.asked,
                 (std::vector<std::string>{
                     "Options: The folder " + home_.Path("new site/picture") + " does not exist.\n\nCreate it?",
                     "Options: The folder " + place_.Path("thumbs") + " does not exist.\n\nCreate it?"}));
        QVERIFY(std::filesystem::is_directory(home_.Path("new site/picture")));
        QVERIFY(!std::filesystem::exists(place_.Path("thumbs")));
        // The setting keeps the '~' form that was typed; only the folder made on disk uses the
        // resolved path.
        QCOMPARE(dialogs.settings.PicturePath, std::string("~/new site/picture"));
        QCOMPARE(dialogs.settings.ThumbnailPath, place_.Path("thumbs"));
    }

    // Site Options save the section [SITE] alone; the other two dialogs leave it as it is.
    void siteOptionsSaveTheirSectionAndTheOthersKeepIt() {
        Dialogs dialogs;
        QDialog& site = dialogs.Open("Site");
        QCOMPARE(site.windowTitle(), QStringLiteral("Site Options"));
        auto& owner = Child<QLineEdit>(site, "TxtOwner");
        auto& table = Child<QLineEdit>(site, "TxtSetsTable");
        QCOMPARE(owner.text(), QStringLiteral("Ann Builder"));
        QCOMPARE(owner.placeholderText(), QStringLiteral("Ann Account"));  // the name the pages carry while empty
        QCOMPARE(table.text(), QStringLiteral("/data/sets.csv.gz"));

        owner.setText("");
        dialogs.site.answer = "/data/new-sets.csv";
        Click(site, "CmdSetsTable");
        // The table's file dialog starts at the path the field holds.
        QCOMPARE(dialogs.site.startsAsked, QStringList{"/data/sets.csv.gz"});
        Click(site, "BtSave");
        QVERIFY(!site.isVisible());
        // Only the two [SITE] keys are written, Owner before SetsTable, and the emptied owner is
        // written as an empty value.
        QCOMPARE(dialogs.store.writes, (Writes{{"SITE", "Owner", ""}, {"SITE", "SetsTable", "/data/new-sets.csv"}}));
        QCOMPARE(dialogs.settings.SetsTable, std::string("/data/new-sets.csv"));

        dialogs.store.writes.clear();
        // Reopening refills the fields from the settings; an edit followed by Cancel writes
        // nothing and leaves the owner empty.
        dialogs.Open("Site");
        owner.setText("Someone Else");
        Click(site, "BtCancel");
        QVERIFY(dialogs.store.writes.empty());
        QCOMPARE(dialogs.settings.Owner, std::string(""));

        for (const char* other : {"Options", "LDView"}) {
            dialogs.store.writes.clear();
            Click(dialogs.Open(other), "BtSave");
            QCOMPARE(dialogs.store.writes, AllTenKeys(dialogs.settings));
            // After a save from either other dialog, the store still holds the [SITE] value.
            QCOMPARE(dialogs.store.values.at("SITE/SetsTable"), std::string("/data/new-sets.csv"));
        }
    }

    // The size lists of the LDView options.

    void storedSizeSelectsItsEntryAndSaveStoresItsWidth_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("thumbnail");
        // The stored value is the width alone, the first word of its entry, so '640' selects '640
        // x 480'.
        for (const char* entry : {"40 x 30", "80 x 60", "160 x 120", "320 x 240", "640 x 480", "1280 x 960"})
            QTest::newRow(entry) << QString(entry).section(' ', 0, 0) << entry << entry;
        // A value that matches no entry selects the defaults, 320 x 240 for pictures and 80 x 60
        // for thumbnails.
        QTest::newRow("first use: nothing stored") << ""
                                                   << "320 x 240"
                                                   << "80 x 60";
        QTest::newRow("not offered") << "641"
                                     << "320 x 240"
                                     << "80 x 60";
        QTest::newRow("not a number") << "big"
                                      << "320 x 240"
                                      << "80 x 60";
        QTest::newRow("blank") << " "
                               << "320 x 240"
                               << "80 x 60";
    }

    void storedSizeSelectsItsEntryAndSaveStoresItsWidth() {
        QFETCH(QString, stored);
        QFETCH(QString, picture);
        QFETCH(QString, thumbnail);
        // A default Settings leaves every path and set empty, and the test stores the same value
        // for both sizes.
        Settings settings;
        settings.PictureResolution = settings.ThumbnailResolution = stored.toStdString();
        Dialogs dialogs{settings};
        frmLDView& ldview = dialogs.ldview;
        auto& pictures = Child<QComboBox>(ldview, "CombPicture");
        auto& thumbnails = Child<QComboBox>(ldview, "Combo1");
        // A selection left from an earlier opening must not survive a value it does not match.
        ldview.Open();
        // Entries the stored value cannot match in the default rows: index 0 is 40 x 30 and index
        // 5 is 1280 x 960.
        pictures.setCurrentIndex(0);
        thumbnails.setCurrentIndex(5);

        ldview.Open();
        QCOMPARE(pictures.count(), 6);
        QCOMPARE(pictures.currentText(), picture);
        QCOMPARE(thumbnails.count(), 6);
        QCOMPARE(thumbnails.currentText(), thumbnail);
        // The LDView path and both preference sets are empty, as in the settings.
        QCOMPARE(FieldTexts(ldview), QStringList({"", "", ""}));
        // The empty LDView path shows the program used in its stead.
        QCOMPARE(Child<QLineEdit>(ldview, "TxtLDViewPath").placeholderText(), QString("/usr/bin/kestrum-snapshot"));

        Click(ldview, "BtSave");
        // Save stores the first word of each selected entry, so a blank row saves 320 and 80.
        settings.PictureResolution = picture.section(' ', 0, 0).toStdString();
        settings.ThumbnailResolution = thumbnail.section(' ', 0, 0).toStdString();
        QCOMPARE(dialogs.store.writes, AllTenKeys(settings));
    }

    // Browsing.

    void ldviewBrowseStartsOnLDViewInTheFolderOfThePathAndKeepsItOnCancel() {
        Dialogs dialogs;
        ScriptedLDView& ldview = dialogs.ldview;
        auto& path = Child<QLineEdit>(ldview, "TxtLDViewPath");
        ldview.Open();

        // This first browse starts at the stored path.
        ldview.answer = "/usr/local/bin/ldview";
        Click(ldview, "CmdBrowse");
        QCOMPARE(path.text(), QString("/usr/local/bin/ldview"));

        ldview.answer.clear();  // the user cancels
        Click(ldview, "CmdBrowse");
        QCOMPARE(path.text(), QString("/usr/local/bin/ldview"));

        path.clear();
        Click(ldview, "CmdBrowse");

        // Each start is the folder of the field's path followed by the name LDView: the stored
        // path as it is, then /usr/local/bin after the chosen file, then the bare name when the
        // field is empty.
        QCOMPARE(ldview.startsAsked, QStringList({"/opt/ldview/LDView", "/usr/local/bin/LDView", "LDView"}));
        // Browsing fills the field only; nothing is stored until Save.
        QVERIFY(dialogs.store.writes.empty());
    }

    void folderBrowseOpensTheChooserAtTheFirstFilledFieldAndOkFillsItsField_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("mpd");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("start");
        const QString models = Place("models");
        const QString pictures = Place("site/pictures");
        QTest::newRow("MPD: own field") << "CmdMPD"
                                        << "TxtMPDFiles"
                                        << "Choose MPD path"
                                        << "" << pictures << pictures;
        // With the MPD field empty, the chooser opens at the folder it last showed on its drive,
        // which the test sets to site.
        QTest::newRow("MPD empty: current folder of the current drive, whatever the others hold")
            << "CmdMPD"
            << "TxtMPDFiles"
            << "Choose MPD path"
            << ""
            << "" << Place("site");
        QTest::newRow("HTML empty, MPD set") << "CmdHTML"
                                             << "TxtHTMLFiles"
                                             << "Choose HTML path" << models << "" << models;
        QTest::newRow("PICTURE: own field first") << "CmdPICTURE"
                                                  << "TxtPICTUREFiles"
                                                  << "Choose Picture path" << models << pictures << pictures;
        QTest::newRow("THUMB empty, MPD set") << "CmdTHUMB"
                                              << "TxTTHUMBNAILFiles"
                                              << "Choose Thumbs path" << models << "" << models;
        QTest::newRow("LISTING empty, MPD set") << "CmdLISTING"
                                                << "TxtLISTINGFiles"
                                                << "Choose Listing path" << models << "" << models;
        // Spaces are not an empty field, so the field's own blanks are used and, naming no folder,
        // lead to home.
        QTest::newRow("blanks count as text") << "CmdHTML"
                                              << "TxtHTMLFiles"
                                              << "Choose HTML path" << models << "   " << QDir::homePath();
        // A folder that no longer exists opens its nearest existing parent.
        QTest::newRow("folder gone: nearest parent") << "CmdHTML"
                                                     << "TxtHTMLFiles"
                                                     << "Choose HTML path"
                                                     << "" << Place("site/pictures/gone") << pictures;
    }

    void folderBrowseOpensTheChooserAtTheFirstFilledFieldAndOkFillsItsField() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, title);
        QFETCH(QString, mpd);
        QFETCH(QString, own);
        QFETCH(QString, start);
        Dialogs dialogs;
        frmOptions& options = dialogs.options;
        options.Open();
        auto& ownField = Child<QLineEdit>(options, field);
        // For the MPD rows the own field is the MPD field, so `own` replaces the text just set
        // from `mpd`.
        Child<QLineEdit>(options, "TxtMPDFiles").setText(mpd);
        ownField.setText(own);
        dialogs.chooser.StartAt(Place("site"));  // the folder last opened on its drive
        QSignalSpy chosen(&dialogs.chooser, &frmPathChoose::FolderChosen);

        Click(options, button);
        QVERIFY(dialogs.chooser.isVisible());
        QCOMPARE(dialogs.chooser.windowTitle(), title);
        QCOMPARE(dialogs.chooser.CurrentFolder(), start);

        Click(dialogs.chooser, "Command1");
        // Each browse button is named after the chooser key it sets, "THUMB" included.
        QCOMPARE(chosen.value(0).value(0).toString(), button.mid(3));
        // OK writes the open folder into the field whose button opened the chooser.
        QCOMPARE(ownField.text(), start);
        QVERIFY(dialogs.store.writes.empty());
    }

    void chooserKeyOutsideTheTableWritesNothing_data() {
        QTest::addColumn<QString>("key");
        // Keys that match no field: the field's full name in place of the THUMB button key, the
        // right name in lower case, and none at all.
        QTest::newRow("THUMBNAIL") << "THUMBNAIL";
        QTest::newRow("lower case") << "mpd";
        QTest::newRow("empty") << "";
    }

    void chooserKeyOutsideTheTableWritesNothing() {
        QFETCH(QString, key);
        Dialogs dialogs;
        dialogs.options.Open();
        const QStringList before = FieldTexts(dialogs.options);
        Click(dialogs.options, "CmdMPD");
        // The key set here replaces the one CmdMPD gave the chooser.
        dialogs.chooser.SetTargetKey(key);
        dialogs.chooser.StartAt(Place("models"));

        Click(dialogs.chooser, "Command1");

        QVERIFY(!dialogs.chooser.isVisible());
        // OK closes the chooser but changes no field.
        QCOMPARE(FieldTexts(dialogs.options), before);
    }

    void closingThePathOptionsClosesTheirChooser() {
        Dialogs dialogs;
        dialogs.options.Open();
        Click(dialogs.options, "CmdHTML");
        QVERIFY(dialogs.chooser.isVisible());

        // Saving the path options also hides the chooser they opened.
        Click(dialogs.options, "BtSave");

        QVERIFY(!dialogs.chooser.isVisible());
    }

    // The chooser's folders and drives.

    void folderListShowsParentsAndSubfoldersAndOpensOnDoubleClickOrSpace() {
        frmPathChoose chooser;
        chooser.StartAt(Place("models"));
        auto& list = Child<QListWidget>(chooser, "Dir1");
        // The list holds the parents of the open folder up to the root, the open folder as current
        // item, and its subfolders.
        QVERIFY(EntryFor(list, "/"));
        QCOMPARE(list.currentItem()->data(Qt::UserRole).toString(), Place("models"));
        QVERIFY(EntryFor(list, Place("models/2004")));

        // The signal is emitted directly, as a double click on the entry would emit it.
        emit list.itemDoubleClicked(EntryFor(list, Place("models/2005")));
        QCOMPARE(chooser.CurrentFolder(), Place("models/2005"));

        list.setCurrentItem(EntryFor(list, Place("models")));
        // Space opens the highlighted entry.
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(chooser.CurrentFolder(), Place("models"));
    }

    void eachDriveKeepsTheFolderLastOpenedOnIt() {
        frmPathChoose chooser;
        // HOME is home_, which is one of the drive roots, and with nothing opened yet the chooser
        // starts there.
        chooser.StartAtCurrentFolder();
        QCOMPARE(chooser.CurrentDrive(), QDir::homePath());
        QCOMPARE(chooser.CurrentFolder(), QDir::homePath());

        chooser.StartAt(Place("models/2004"));
        const QString placeDrive = chooser.CurrentDrive();
        QCOMPARE(placeDrive, DriveRootOf(Place("models/2004"), AvailableDriveRoots()));
        // home_ and place_ are separate temporary folders, and the test needs place_ to fall on a
        // drive other than home.
        QVERIFY(placeDrive != QDir::homePath());
        auto& drives = Child<QComboBox>(chooser, "Drive1");
        QCOMPARE(drives.currentData().toString(), placeDrive);

        // Switching drives shows the folder last opened on that drive.
        drives.setCurrentIndex(drives.findData(QDir::homePath()));
        QCOMPARE(chooser.CurrentFolder(), QDir::homePath());

        drives.setCurrentIndex(drives.findData(placeDrive));
        QCOMPARE(chooser.CurrentFolder(), Place("models/2004"));

        // With no folder of its own, the next opening shows the drive last shown.
        chooser.StartAtCurrentFolder();
        QCOMPARE(chooser.CurrentFolder(), Place("models/2004"));
    }

    // Only OK and Enter deliver, and they deliver the open folder, not the highlighted one.
    void chooserDeliversTheOpenFolderOnlyOnOkOrEnter_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("delivers");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Enter in the folder list") << "Enter" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("Esc") << "Esc" << false;
    }

    void chooserDeliversTheOpenFolderOnlyOnOkOrEnter() {
        QFETCH(QString, how);
        QFETCH(bool, delivers);
        frmPathChoose chooser;
        chooser.SetTargetKey("HTML");
        chooser.StartAt(Place("models"));
        QVERIFY(Activate(chooser));
        QSignalSpy chosen(&chooser, &frmPathChoose::FolderChosen);
        auto& list = Child<QListWidget>(chooser, "Dir1");
        list.setFocus();
        // The entry for 2004 is highlighted, but the open folder stays models.
        list.setCurrentItem(EntryFor(list, Place("models/2004")));

        if (how == "OK") Click(chooser, "Command1");
        if (how == "Enter") QTest::keyClick(&list, Qt::Key_Return);
        if (how == "Cancel") Click(chooser, "Command2");
        if (how == "Esc") QTest::keyClick(&list, Qt::Key_Escape);

        QVERIFY(!chooser.isVisible());
        QCOMPARE(chosen.count(), delivers ? 1 : 0);
        // FolderChosen carries the target key and the open folder, models, not the highlighted
        // 2004.
        if (delivers) QCOMPARE(chosen[0], (QVariantList{"HTML", Place("models")}));
    }

    // The folder helpers behind the chooser.

    void driveIsTheLongestRootHoldingTheFolder() {
        const QStringList roots{"/", "/home/ann", "/media/stick"};
        QCOMPARE(DriveRootOf("/home/ann/models", roots), QString("/home/ann"));
        QCOMPARE(DriveRootOf("/home/ann", roots), QString("/home/ann"));
        // '/home/anne' begins with the text '/home/ann' but is not inside it, so only whole path
        // parts count and the match falls back to '/'.
        QCOMPARE(DriveRootOf("/home/anne/models", roots), QString("/"));
        QCOMPARE(DriveRootOf("/media/stick/a/b", roots), QString("/media/stick"));
        QCOMPARE(DriveRootOf("/srv", roots), QString("/"));
    }

    void drivesBeginWithRootAndHomeWithoutRepeats() {
        QStringList roots = AvailableDriveRoots();
        QVERIFY(roots.size() >= 2);
        QCOMPARE(roots[0], QString("/"));
        QCOMPARE(roots[1], QDir::homePath());
        // removeDuplicates returns how many entries it removed, so 0 means no root appears twice.
        QCOMPARE(roots.removeDuplicates(), 0);

        const QByteArray home = qgetenv("HOME");
        // With HOME at "/" the root and home are the same folder, and it must be listed once. HOME
        // is set back before the check so later tests keep home_.
        qputenv("HOME", "/");
        roots = AvailableDriveRoots();
        qputenv("HOME", home);
        QCOMPARE(roots.count("/"), 1);
    }

    void nearestFolderOfWhatWasTyped() {
        place_.Write("models/file.txt", "x");
        QCOMPARE(NearestExistingFolder(Place("models/2004")), Place("models/2004"));
        // A trailing slash gives the same folder.
        QCOMPARE(NearestExistingFolder(Place("models/2004/")), Place("models/2004"));
        QCOMPARE(NearestExistingFolder(Place("models/gone/deeper")), Place("models"));
        // A file gives the folder that holds it.
        QCOMPARE(NearestExistingFolder(Place("models/file.txt")), Place("models"));
        // Blanks, or a relative path that does not exist, fall back to the home folder.
        QCOMPARE(NearestExistingFolder("   "), QDir::homePath());
        QCOMPARE(NearestExistingFolder("no/such/folder"), QDir::homePath());
    }
};

// QTEST_MAIN builds the QApplication and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
