/*
 * Tests the LDView dialog and the options dialog as they share one Settings object and one store.
 * Opening a dialog fills its controls from the settings. The tests expect Save and Enter to write
 * all ten keys in a fixed order, and every other way of closing to write nothing. The options
 * dialog's browse buttons open a frmPathChoose child, whose OK button emits FolderChosen with a
 * key and fills the matching field. Qt Test pairs each *_data slot with the slot of the same name,
 * and initTestCase must run first because it sets HOME and creates the folders the browse rows
 * start in.
 */
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <utility>

#include "dialogs/frmLDView.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmPathChoose.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/TempDir.h"

using namespace kestrum;
using kestrum::test::Child;
using kestrum::test::Click;
using kestrum::test::Q;
using Writes = std::vector<kestrum::test::MemorySettingsStore::StoreWrite>;

namespace {

// Both settings dialogs on one set of settings and one store, as the main window has them.
struct SettingsDialogs {
    // Members are built in declaration order, so settings and store exist before the two dialogs
    // below take them in their initializers; moving them above these would hand the dialogs
    // unbuilt objects.
    explicit SettingsDialogs(Settings start = kestrum::test::SampleSettings()) : settings(std::move(start)) {}

    // Any name other than "Options" opens the LDView dialog. The same window is returned on every
    // call, so a second call reopens it rather than making a new one.
    QDialog& Open(const QString& which) {
        if (which == "Options") {
            options.Open();
            return options;
        }
        ldview.Open();
        return ldview;
    }

    Settings settings;
    kestrum::test::MemorySettingsStore store;
    frmOptions options{settings, store};
    frmLDView ldview{settings, store};
};

// What a save must write: all ten keys, in this order.
Writes AllTenKeys(const Settings& s) {
    // The five PATH keys come first and then the five LDVIEW keys, each value taken as stored, so
    // resolutions appear as width strings such as "160".
    return {{"PATH", "MPD", s.MpdPath}, {"PATH", "HTML", s.HtmlPath}, {"PATH", "PICTURE", s.PicturePath},
            {"PATH", "THUMBNAIL", s.ThumbnailPath}, {"PATH", "LISTING", s.ListingPath},
            {"LDVIEW", "PATH", s.LdviewPath}, {"LDVIEW", "PICTURESET", s.PictureSet},
            {"LDVIEW", "THUMBNAILSET", s.ThumbnailSet}, {"LDVIEW", "PICTURERESOLUTION", s.PictureResolution},
            {"LDVIEW", "THUMBNAILRESOLUTION", s.ThumbnailResolution}};
}

QLineEdit& Field(const QWidget& dialog, const char* name) {
    return Child<QLineEdit>(dialog, name);
}

// Collects the text of every line edit in findChildren order, so a whole dialog's fields can be
// compared in one QCOMPARE.
QStringList FieldTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLineEdit* field : dialog.findChildren<QLineEdit*>()) texts.append(field->text());
    return texts;
}

frmPathChoose& Chooser(const frmOptions& dialog) {
    // Looked up afresh on each call. This relies on the options dialog owning a frmPathChoose
    // child.
    return *dialog.findChild<frmPathChoose*>();
}

// Answers the LDView file dialog as a user would, without showing it.
class ScriptedLDView : public frmLDView {
public:
    using frmLDView::frmLDView;
    QString answer;
    QStringList startsAsked;

protected:
    // Records each start path it is offered and returns the scripted answer. An empty answer plays
    // the user cancelling, and the dialog then keeps the text it had.
    QString PickLdviewFile(const QString& start) override {
        startsAsked.append(start);
        return answer;
    }
};

}  // namespace

class SettingsDialogsTest : public QObject {
    Q_OBJECT

    kestrum::test::TempDir home_;
    // Holds the "models" and "site/pictures" folders that the chooser tests start in.
    kestrum::test::TempDir place_;

    QString Place(const char* name) const { return Q(place_.Path(name)); }

private slots:
    void initTestCase() {
        // HOME points at an empty temporary folder, so QDir::homePath, which one browse row
        // expects as its start, resolves to a known place.
        qputenv("HOME", home_.Path().c_str());
        // "site/pictures/gone" is never created, so that row can check the chooser falls back to
        // the nearest existing parent.
        place_.MakeDir("models");
        place_.MakeDir("site/pictures");
    }

    // Layout and keys of both dialogs.

    void showsItsCaptionsSizeAndTabOrder_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("browseButtons");
        QTest::addColumn<QSize>("size");
        // Each tab list ends on its first widget again, which shows that the cycle closes.
        QTest::addColumn<QStringList>("tabVisits");
        // The frame captions must match character for character, including their spelling and the
        // trailing space in the LDView picture frame.
        QTest::newRow("Options")
            << "Options" << "Options"
            << QStringList{"Path were the MPD files are located", "Path were the HTML files should be stored",
                           "Path were the PICTURE files should be stored",
                           "Path were the THUMBNAIL files should be stored",
                           "Path were the LISTING file should be stored"}
            << QStringList{"CmdMPD", "CmdHTML", "CmdPICTURE", "CmdTHUMB", "CmdLISTING"} << QSize(481, 283)
            << QStringList{"TxtMPDFiles", "TxtHTMLFiles", "TxtPICTUREFiles", "TxTTHUMBNAILFiles",
                           "TxtLISTINGFiles", "BtSave", "BtCancel", "CmdMPD", "CmdHTML",
                           "CmdPICTURE", "CmdTHUMB", "CmdLISTING", "TxtMPDFiles"};
        QTest::newRow("LDView")
            << "LDView" << "LDView Options"
            << QStringList{"LDView Path", "LDView Preference Set for pictures", "LDView Dimension for Pictures ",
                           "LDView Preference Set for thumbnails", "LDView Dimension for Thumbnails"}
            << QStringList{"CmdBrowse"} << QSize(375, 294)
            << QStringList{"TxtLDViewPath", "CmdBrowse", "TxtPictureSet", "CombPicture",
                           "TxtThumbnailSet", "Combo1", "BtSave", "BtCancel", "TxtLDViewPath"};
    }

    void showsItsCaptionsSizeAndTabOrder() {
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, browseButtons);
        QFETCH(QSize, size);
        QFETCH(QStringList, tabVisits);
        SettingsDialogs dialogs;
        QDialog& window = dialogs.Open(dialog);
        QCOMPARE(window.windowTitle(), title);
        QStringList shownFrames;
        for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) shownFrames.append(frame->title());
        QCOMPARE(shownFrames, frames);
        for (const QString& browse : browseButtons)
            QCOMPARE(Child<QPushButton>(window, browse.toLatin1().constData()).text(), QString("..."));
        QCOMPARE(Child<QPushButton>(window, "BtSave").text(), QString("&Save"));
        QCOMPARE(Child<QPushButton>(window, "BtCancel").text(), QString("&Cancel"));
        QCOMPARE(window.size(), size);
        QVERIFY(!window.isModal());
        // The window is activated so that keyboard focus, which TabVisits follows, can move inside
        // it.
        QVERIFY(kestrum::test::Activate(window));
        // TabVisits starts at the first listed field and takes as many steps as the list is long:
        // 13 for Options and 9 for LDView.
        QCOMPARE(kestrum::test::TabVisits(Field(window, tabVisits[0].toLatin1().constData()), tabVisits.size()),
                 tabVisits);
    }

    // Saving and discarding, the same in both dialogs.

    void closingSavesOrDiscardsTheEdits_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saves");
        // Each dialog is paired with one text field that the test edits.
        const std::pair<const char*, const char*> dialogs[]{{"Options", "TxtLISTINGFiles"},
                                                            {"LDView", "TxtThumbnailSet"}};
        // The six ways, crossed with the two dialogs, give twelve rows named like "LDView, Esc".
        const std::pair<const char*, bool> ways[]{{"Save", true},      {"Enter", true},
                                                  {"Cancel", false},   {"close box", false},
                                                  {"Esc", false},      {"open again", false}};
        for (const auto& [dialog, field] : dialogs)
            for (const auto& [how, saves] : ways)
                QTest::addRow("%s, %s", dialog, how) << dialog << field << how << saves;
    }

    void closingSavesOrDiscardsTheEdits() {
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(bool, saves);
        SettingsDialogs dialogs;
        QDialog& window = dialogs.Open(dialog);
        QVERIFY(kestrum::test::Activate(window));
        QLineEdit& edited = Field(window, field.toLatin1().constData());
        const QString before = edited.text();
        // Focus goes to the edited field so that the Return and Escape key clicks reach the dialog
        // through it.
        edited.setFocus();
        edited.setText("edited");

        if (how == "Save") Click(window, "BtSave");
        if (how == "Enter") QTest::keyClick(&edited, Qt::Key_Return);
        if (how == "Cancel") Click(window, "BtCancel");
        if (how == "close box") window.close();
        if (how == "Esc") QTest::keyClick(&edited, Qt::Key_Escape);
        // Opening a dialog that is already shown refills it from the settings without saving, so
        // the edit is lost while the window stays up.
        if (how == "open again") dialogs.Open(dialog);

        // Only "open again" leaves the window visible.
        QCOMPARE(window.isVisible(), how == "open again");
        QCOMPARE(dialogs.store.writes.size(), saves ? std::size_t{10} : std::size_t{0});
        // Reopening refills the same window from the settings.
        dialogs.Open(dialog);
        // The same QLineEdit object survives reopening, so the reference taken before the close
        // still reads the refilled text.
        QCOMPARE(edited.text(), saves ? QString("edited") : before);
    }

    void saveFromEitherDialogKeepsTheOtherDialogsSettings() {
        SettingsDialogs dialogs;
        // Tracks what both saves should write, since each save writes the whole shared Settings.
        Settings expected = kestrum::test::SampleSettings();

        dialogs.options.Open();
        Field(dialogs.options, "TxtHTMLFiles").setText("/web");
        Field(dialogs.options, "TxTTHUMBNAILFiles").setText("  ");
        Click(dialogs.options, "BtSave");
        expected.HtmlPath = "/web";
        // Blanks are stored exactly as typed, with no trimming.
        expected.ThumbnailPath = "  ";
        QCOMPARE(dialogs.store.writes, AllTenKeys(expected));

        // Clearing the log makes the second comparison cover only the LDView save.
        dialogs.store.writes.clear();
        dialogs.ldview.Open();
        // Index 2 is "160 x 120", which is saved as its width "160".
        Child<QComboBox>(dialogs.ldview, "Combo1").setCurrentIndex(2);
        Field(dialogs.ldview, "TxtPictureSet").setText(" Big pictures ");
        Click(dialogs.ldview, "BtSave");
        expected.ThumbnailResolution = "160";
        expected.PictureSet = " Big pictures ";
        // The LDView save still writes "/web" and the blank thumbnail path, because the options
        // save changed the Settings object both dialogs share.
        QCOMPARE(dialogs.store.writes, AllTenKeys(expected));
    }

    // The size lists of the LDView options.

    void storedSizeSelectsItsEntryAndSaveStoresItsWidth_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("thumbnail");
        const QStringList offered{"40 x 30", "80 x 60", "160 x 120", "320 x 240", "640 x 480", "1280 x 960"};
        for (const QString& entry : offered)
            QTest::newRow(qPrintable(entry)) << entry.section(' ', 0, 0) << entry << entry;
        // Any value that matches no entry falls back to 320 x 240 for pictures and 80 x 60 for
        // thumbnails.
        QTest::newRow("first use: nothing stored") << "" << "320 x 240" << "80 x 60";
        QTest::newRow("not offered") << "641" << "320 x 240" << "80 x 60";
        QTest::newRow("not a number") << "big" << "320 x 240" << "80 x 60";
        QTest::newRow("blank") << " " << "320 x 240" << "80 x 60";
    }

    void storedSizeSelectsItsEntryAndSaveStoresItsWidth() {
        QFETCH(QString, stored);
        QFETCH(QString, picture);
        QFETCH(QString, thumbnail);
        Settings settings;
        settings.PictureResolution = settings.ThumbnailResolution = stored.toStdString();
        // SettingsDialogs takes the settings by value, so the local copy changes only where the
        // test updates it by hand below.
        SettingsDialogs dialogs{settings};
        frmLDView& ldview = dialogs.ldview;
        auto& pictures = Child<QComboBox>(ldview, "CombPicture");
        auto& thumbnails = Child<QComboBox>(ldview, "Combo1");
        // A selection left from an earlier opening must not survive a value it does not match.
        ldview.Open();
        // Indexes 0 and 5 differ from both defaults, so a reopen that kept them would fail the
        // fallback rows.
        pictures.setCurrentIndex(0);
        thumbnails.setCurrentIndex(5);

        ldview.Open();
        QCOMPARE(pictures.count(), 6);
        QCOMPARE(pictures.currentText(), picture);
        QCOMPARE(thumbnails.count(), 6);
        QCOMPARE(thumbnails.currentText(), thumbnail);
        // Default Settings leave all three text fields of the LDView dialog empty.
        QCOMPARE(FieldTexts(ldview), QStringList({"", "", ""}));

        Click(ldview, "BtSave");
        // Expected widths are taken back from the selected text. For example, the "641" row saves
        // "320" and "80".
        settings.PictureResolution = picture.section(' ', 0, 0).toStdString();
        settings.ThumbnailResolution = thumbnail.section(' ', 0, 0).toStdString();
        QCOMPARE(dialogs.store.writes, AllTenKeys(settings));
    }

    // Browsing for LDView.

    void ldviewBrowseStartsOnLDViewInTheFolderOfThePathAndKeepsItOnCancel() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        ScriptedLDView dialog(settings, store);
        dialog.Open();

        dialog.answer = "/usr/local/bin/ldview";
        Click(dialog, "CmdBrowse");
        QCOMPARE(Field(dialog, "TxtLDViewPath").text(), QString("/usr/local/bin/ldview"));

        dialog.answer.clear();  // the user cancels
        Click(dialog, "CmdBrowse");
        QCOMPARE(Field(dialog, "TxtLDViewPath").text(), QString("/usr/local/bin/ldview"));

        Field(dialog, "TxtLDViewPath").clear();
        // With the path field empty, this third browse has no folder to start from.
        Click(dialog, "CmdBrowse");

        // The first start is the sample path. The second is the chosen file's folder
        // "/usr/local/bin" joined with "LDView", not the chosen name "ldview". The third, from an
        // empty field, is the bare "LDView".
        QCOMPARE(dialog.startsAsked,
                 QStringList({"/opt/ldview/LDView", "/usr/local/bin/LDView", "LDView"}));
        // Browsing changes only the field and never writes to the store.
        QVERIFY(store.writes.empty());
    }

    // Browsing for the five folders.

    void browseOpensTheChooserAtTheFirstFilledFieldAndOkFillsItsField_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("mpd");
        QTest::addColumn<QString>("own");
        // start is the folder the chooser should open at, and also the text OK should put into the
        // field.
        QTest::addColumn<QString>("start");
        const QString models = Place("models");
        const QString pictures = Place("site/pictures");
        // The button's own field is tried first, so MPD here opens at the pictures folder.
        QTest::newRow("MPD: own field") << "CmdMPD" << "TxtMPDFiles" << "MPD" << "Choose MPD path" << ""
                                        << pictures << pictures;
        QTest::newRow("HTML empty, MPD set") << "CmdHTML" << "TxtHTMLFiles" << "HTML" << "Choose HTML path"
                                             << models << "" << models;
        QTest::newRow("PICTURE: own field first") << "CmdPICTURE" << "TxtPICTUREFiles" << "PICTURE"
                                                  << "Choose Picture path" << models << pictures << pictures;
        QTest::newRow("THUMB empty, MPD set") << "CmdTHUMB" << "TxTTHUMBNAILFiles" << "THUMB"
                                              << "Choose Thumbs path" << models << "" << models;
        QTest::newRow("LISTING empty, MPD set") << "CmdLISTING" << "TxtLISTINGFiles" << "LISTING"
                                                << "Choose Listing path" << models << "" << models;
        // A field of blanks counts as filled, so MPD is never consulted, and the chooser opens in
        // the home folder instead.
        QTest::newRow("blanks count as text") << "CmdHTML" << "TxtHTMLFiles" << "HTML" << "Choose HTML path"
                                              << models << "   " << QDir::homePath();
        // The own field names a folder that does not exist, so the chooser opens at its nearest
        // existing parent, "site/pictures".
        QTest::newRow("folder gone: nearest parent") << "CmdHTML" << "TxtHTMLFiles" << "HTML"
                                                     << "Choose HTML path" << "" << Place("site/pictures/gone")
                                                     << pictures;
    }

    void browseOpensTheChooserAtTheFirstFilledFieldAndOkFillsItsField() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, mpd);
        QFETCH(QString, own);
        QFETCH(QString, start);
        SettingsDialogs dialogs;
        frmOptions& options = dialogs.options;
        options.Open();
        QLineEdit& ownField = Field(options, field.toLatin1().constData());
        Field(options, "TxtMPDFiles").setText(mpd);
        ownField.setText(own);
        // The spy is attached before the click so that it catches the one FolderChosen emission.
        QSignalSpy chosen(&Chooser(options), &frmPathChoose::FolderChosen);

        Click(options, button.toLatin1().constData());
        QVERIFY(Chooser(options).isVisible());
        QVERIFY(!Chooser(options).isModal());
        QCOMPARE(Chooser(options).windowTitle(), title);
        QCOMPARE(Chooser(options).CurrentFolder(), start);

        // Command1 is the chooser's OK button.
        Click(Chooser(options), "Command1");
        // The first signal argument is the chooser's own key, such as "THUMB" for the thumbnail
        // button, not the settings key "THUMBNAIL".
        QCOMPARE(chosen.value(0).value(0).toString(), key);
        QCOMPARE(ownField.text(), start);
        QVERIFY(dialogs.store.writes.empty());
    }

    void browseForMpdIgnoresTheOtherFields() {
        SettingsDialogs dialogs{Settings()};
        frmOptions& options = dialogs.options;
        options.Open();
        Click(options, "CmdPICTURE");
        // The chooser is first moved to "site" through another button, so the MPD browse below has
        // a known folder to stay at.
        Chooser(options).StartAt(Place("site"));
        const QString currentOfCurrentDrive = Chooser(options).CurrentFolder();
        Chooser(options).reject();
        Field(options, "TxtHTMLFiles").setText(Place("models"));
        Field(options, "TxtPICTUREFiles").setText(Place("site/pictures"));

        // The MPD field is empty while HTML and PICTURE hold folders. The chooser must ignore
        // those fields and keep the folder it was left at.
        Click(options, "CmdMPD");

        QCOMPARE(Chooser(options).CurrentFolder(), currentOfCurrentDrive);
    }

    void keyOutsideTheTableWritesNothing_data() {
        QTest::addColumn<QString>("key");
        // "THUMBNAIL" is a settings key but not a chooser key; matching is case-sensitive, so
        // "mpd" misses too.
        QTest::newRow("THUMBNAIL") << "THUMBNAIL";
        QTest::newRow("lower case") << "mpd";
        QTest::newRow("empty") << "";
    }

    void keyOutsideTheTableWritesNothing() {
        QFETCH(QString, key);
        SettingsDialogs dialogs;
        frmOptions& options = dialogs.options;
        options.Open();
        const QStringList before = FieldTexts(options);
        Click(options, "CmdMPD");
        // The target key is replaced after the MPD button has set its own.
        Chooser(options).SetTargetKey(key);
        Chooser(options).StartAt(Place("models"));

        Click(Chooser(options), "Command1");

        // OK still closes the chooser even though no field matched the key.
        QVERIFY(!Chooser(options).isVisible());
        QCOMPARE(FieldTexts(options), before);
    }

    void closingTheOptionsClosesTheirChooser() {
        SettingsDialogs dialogs;
        dialogs.options.Open();
        Click(dialogs.options, "CmdHTML");
        QVERIFY(Chooser(dialogs.options).isVisible());

        // Saving closes the options dialog, and its chooser closes with it.
        Click(dialogs.options, "BtSave");

        QVERIFY(!Chooser(dialogs.options).isVisible());
    }
};

// The moc include is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SettingsDialogsTest)
#include "SettingsDialogsTest.moc"
