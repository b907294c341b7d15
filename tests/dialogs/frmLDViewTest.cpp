/*
 * Tests frmLDView alone, each test on its own Settings and store. It checks captions, the two size
 * lists, the tab order, how opening fills the controls, and how Save, Enter, Cancel, Escape and
 * the close box end an edit. The tests expect Save to copy the controls into Settings and write
 * all ten keys, including the five folder paths this dialog never shows, while the other ways of
 * closing leave both Settings and the store untouched. Browse tests use ScriptedLDView, whose
 * PickLdviewFile override answers in place of a file dialog.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs/frmLDView.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/MemorySettingsStore.h"

using namespace kestrum;
using kestrum::test::Child;
using kestrum::test::Q;
using Writes = std::vector<kestrum::test::MemorySettingsStore::StoreWrite>;

namespace {

// Answers the file dialog as a user would, without showing it.
class ScriptedLDView : public frmLDView {
public:
    using frmLDView::frmLDView;

    QString answer;
    QStringList startsAsked;

protected:
    // Records each start path and returns the scripted answer. An empty answer, the default, acts
    // as a cancelled pick.
    QString PickLdviewFile(const QString& start) override {
        startsAsked.append(start);
        return answer;
    }
};

}  // namespace

class frmLDViewTest : public QObject {
    Q_OBJECT

private:
    static QLineEdit& Field(frmLDView& dialog, const char* name) {
        return Child<QLineEdit>(dialog, name);
    }
    static QComboBox& List(frmLDView& dialog, const char* name) {
        return Child<QComboBox>(dialog, name);
    }
    // A real mouse click goes through the button's clicked signal, as a user's would.
    static void Click(frmLDView& dialog, const char* button) {
        QTest::mouseClick(&Child<QPushButton>(dialog, button), Qt::LeftButton);
    }

private slots:
    void showsTheCaptionsExactly() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        // The dialog is never opened, so the captions and size are already set at construction.
        frmLDView dialog(settings, store);
        QCOMPARE(dialog.windowTitle(), QString("LDView Options"));
        QStringList frames;
        for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>()) frames.append(frame->title());
        QCOMPARE(frames, QStringList({"LDView Path", "LDView Preference Set for pictures",
                                      "LDView Dimension for Pictures ",
                                      "LDView Preference Set for thumbnails",
                                      "LDView Dimension for Thumbnails"}));
        QCOMPARE(Child<QPushButton>(dialog, "CmdBrowse").text(), QString("..."));
        QCOMPARE(Child<QPushButton>(dialog, "BtSave").text(), QString("&Save"));
        QCOMPARE(Child<QPushButton>(dialog, "BtCancel").text(), QString("&Cancel"));
        QCOMPARE(dialog.size(), QSize(375, 294));
    }

    void sizeListsOfferSixSizesWithTheirWidths() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        const QStringList texts{"40 x 30", "80 x 60", "160 x 120", "320 x 240", "640 x 480", "1280 x 960"};
        // Each entry's item data holds its width as an int. That width is what Save stores, for
        // example 160 for "160 x 120".
        const QList<int> widths{40, 80, 160, 320, 640, 1280};
        for (const char* name : {"CombPicture", "Combo1"}) {
            QComboBox& list = List(dialog, name);
            QCOMPARE(list.count(), 6);
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(list.itemText(i), texts[i]);
                QCOMPARE(list.itemData(i).toInt(), widths[i]);
            }
        }
    }

    void tabOrder() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        QVERIFY(kestrum::test::Activate(dialog));
        // Nine visits end back on TxtLDViewPath, which shows that the tab cycle closes.
        QCOMPARE(kestrum::test::TabVisits(Field(dialog, "TxtLDViewPath"), 9),
                 QStringList({"TxtLDViewPath", "CmdBrowse", "TxtPictureSet", "CombPicture",
                              "TxtThumbnailSet", "Combo1", "BtSave", "BtCancel", "TxtLDViewPath"}));
    }

    void firstUseShowsDefaultsAndSavesThem() {
        Settings settings;
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        dialog.Open();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QCOMPARE(Field(dialog, "TxtLDViewPath").text(), QString());
        QCOMPARE(Field(dialog, "TxtPictureSet").text(), QString());
        QCOMPARE(Field(dialog, "TxtThumbnailSet").text(), QString());
        QCOMPARE(List(dialog, "CombPicture").currentText(), QString("320 x 240"));
        QCOMPARE(List(dialog, "Combo1").currentText(), QString("80 x 60"));

        Click(dialog, "BtSave");

        // Even the five PATH keys are written, empty, and the default selections are saved as
        // their widths, "320" and "80".
        QCOMPARE(store.writes, (Writes{{"PATH", "MPD", ""},
                                       {"PATH", "HTML", ""},
                                       {"PATH", "PICTURE", ""},
                                       {"PATH", "THUMBNAIL", ""},
                                       {"PATH", "LISTING", ""},
                                       {"LDVIEW", "PATH", ""},
                                       {"LDVIEW", "PICTURESET", ""},
                                       {"LDVIEW", "THUMBNAILSET", ""},
                                       {"LDVIEW", "PICTURERESOLUTION", "320"},
                                       {"LDVIEW", "THUMBNAILRESOLUTION", "80"}}));
        QVERIFY(!dialog.isVisible());
    }

    void storedSizeSelectsItsEntry_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("thumbnail");
        QTest::newRow("640") << "640" << "640 x 480" << "640 x 480";
        QTest::newRow("40") << "40" << "40 x 30" << "40 x 30";
        QTest::newRow("1280") << "1280" << "1280 x 960" << "1280 x 960";
        QTest::newRow("not offered") << "641" << "320 x 240" << "80 x 60";
        QTest::newRow("not a number") << "big" << "320 x 240" << "80 x 60";
        // A blank matches no entry and falls back to the defaults, just as "641" and "big" do.
        QTest::newRow("blank") << " " << "320 x 240" << "80 x 60";
    }

    void storedSizeSelectsItsEntry() {
        QFETCH(QString, stored);
        QFETCH(QString, picture);
        QFETCH(QString, thumbnail);
        Settings settings;
        settings.PictureResolution = stored.toStdString();
        settings.ThumbnailResolution = stored.toStdString();
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        // A selection left from an earlier opening must not survive a value it does not match.
        dialog.Open();
        // These selections differ from both defaults, so keeping them across the reopen would fail
        // the fallback rows.
        List(dialog, "CombPicture").setCurrentIndex(0);
        List(dialog, "Combo1").setCurrentIndex(5);

        dialog.Open();

        QCOMPARE(List(dialog, "CombPicture").currentText(), picture);
        QCOMPARE(List(dialog, "Combo1").currentText(), thumbnail);
    }

    void saveStoresTheControlsAndKeepsTheFolders() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        dialog.Open();
        // Index 2 is "160 x 120", saved as "160". The picture size stays at the sample's "640".
        List(dialog, "Combo1").setCurrentIndex(2);
        // Leading and trailing spaces survive the save unchanged.
        Field(dialog, "TxtPictureSet").setText(" Big pictures ");

        Click(dialog, "BtSave");

        // The PATH values are the sample folders passed through from Settings untouched.
        QCOMPARE(store.writes, (Writes{{"PATH", "MPD", "/models"},
                                       {"PATH", "HTML", "/site"},
                                       {"PATH", "PICTURE", "/site/pictures"},
                                       {"PATH", "THUMBNAIL", "/site/thumbs"},
                                       {"PATH", "LISTING", "/listing"},
                                       {"LDVIEW", "PATH", "/opt/ldview/LDView"},
                                       {"LDVIEW", "PICTURESET", " Big pictures "},
                                       {"LDVIEW", "THUMBNAILSET", "Thumbs"},
                                       {"LDVIEW", "PICTURERESOLUTION", "640"},
                                       {"LDVIEW", "THUMBNAILRESOLUTION", "160"}}));
    }

    void cancelEscapeAndCloseBoxDiscardEdits_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "Esc";
    }

    void cancelEscapeAndCloseBoxDiscardEdits() {
        QFETCH(QString, how);
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        dialog.Open();
        QVERIFY(kestrum::test::Activate(dialog));
        Field(dialog, "TxtThumbnailSet").setText("Other");
        // The combo box is changed as well, so the test shows a discard restores lists as well as
        // text fields.
        List(dialog, "CombPicture").setCurrentIndex(0);
        // Focus on the field lets the Escape key click reach the dialog.
        Field(dialog, "TxtThumbnailSet").setFocus();

        if (how == "Cancel") Click(dialog, "BtCancel");
        if (how == "close") dialog.close();
        if (how == "Esc") QTest::keyClick(&Field(dialog, "TxtThumbnailSet"), Qt::Key_Escape);

        QVERIFY(!dialog.isVisible());
        QVERIFY(store.writes.empty());
        QCOMPARE(settings.ThumbnailSet, std::string("Thumbs"));
        dialog.Open();
        QCOMPARE(Field(dialog, "TxtThumbnailSet").text(), QString("Thumbs"));
        // Reopening refills from the untouched settings, so the sample's "640" selects "640 x 480"
        // again.
        QCOMPARE(List(dialog, "CombPicture").currentText(), QString("640 x 480"));
    }

    void enterSaves() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        dialog.Open();
        QVERIFY(kestrum::test::Activate(dialog));
        Field(dialog, "TxtThumbnailSet").setFocus();
        Field(dialog, "TxtThumbnailSet").setText("Small");

        // Return acts as Save: it updates Settings, writes ten entries and closes the dialog.
        QTest::keyClick(&Field(dialog, "TxtThumbnailSet"), Qt::Key_Return);

        QCOMPARE(settings.ThumbnailSet, std::string("Small"));
        QCOMPARE(store.writes.size(), std::size_t{10});
        QVERIFY(!dialog.isVisible());
    }

    void reopeningAfterSaveShowsTheSavedValues() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        frmLDView dialog(settings, store);
        dialog.Open();
        // Index 5 is "1280 x 960". It is saved as "1280", and the reopen selects it again from
        // that width.
        List(dialog, "CombPicture").setCurrentIndex(5);
        Click(dialog, "BtSave");

        dialog.Open();

        QCOMPARE(List(dialog, "CombPicture").currentText(), QString("1280 x 960"));
        QCOMPARE(settings.PictureResolution, std::string("1280"));
    }

    void browseStartsOnLDViewInTheFolderOfTheCurrentPath() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        ScriptedLDView dialog(settings, store);
        dialog.Open();
        dialog.answer = "/usr/local/bin/ldview";

        Click(dialog, "CmdBrowse");
        Field(dialog, "TxtLDViewPath").clear();
        Click(dialog, "CmdBrowse");

        // The first start is the sample path. After the field is cleared, the second start is the
        // bare "LDView", which shows the start comes from the field and not from the earlier
        // answer.
        QCOMPARE(dialog.startsAsked, QStringList({"/opt/ldview/LDView", "LDView"}));
        QCOMPARE(Field(dialog, "TxtLDViewPath").text(), QString("/usr/local/bin/ldview"));
        QVERIFY(store.writes.empty());
    }

    void browseCancelledLeavesThePath() {
        Settings settings = kestrum::test::SampleSettings();
        kestrum::test::MemorySettingsStore store;
        ScriptedLDView dialog(settings, store);
        dialog.Open();

        // answer was never set, so the pick returns empty and the sample path must stay.
        Click(dialog, "CmdBrowse");

        QCOMPARE(Field(dialog, "TxtLDViewPath").text(), QString("/opt/ldview/LDView"));
    }
};

QTEST_MAIN(frmLDViewTest)
#include "frmLDViewTest.moc"
