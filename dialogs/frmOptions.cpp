/*
 * Builds the path options dialog from the kPathRows table: one framed field and browse button per
 * row, spaced down the window. A single frmPathChoose child is reopened by each browse button with
 * that row's target key. The chooser answers through FolderChosen, which ReceiveChosenFolder maps
 * back to a field by key. Save copies the fields into a copy of the settings, offers to create
 * missing folders, stores through SaveOrReport, and only then updates the shared settings and
 * closes.
 */
#include "dialogs/frmOptions.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/BringToFront.h"
#include "dialogs/FrameStyle.h"
#include "dialogs/SaveOrReport.h"
#include "dialogs/TabOrder.h"
#include "dialogs/Twips.h"
#include "dialogs/frmPathChoose.h"
#include "platform/FileSystem.h"
#include "platform/UserAccount.h"

#include <filesystem>

namespace kestrum {

namespace {

// One row of the dialog: the frame caption, the object names of its field and button, the key the
// chooser hands back, and the chooser's window title.
struct PathRow {
    const char* caption;
    const char* fieldName;
    const char* buttonName;
    const char* targetKey;
    const char* chooserTitle;
};

// In the order of the rows on screen; the chooser's keys are looked up in this order too.
constexpr std::array<PathRow, 5> kPathRows{{
    {"Path were the MPD files are located", "TxtMPDFiles", "CmdMPD", "MPD", "Choose MPD path"},
    {"Path were the HTML files should be stored", "TxtHTMLFiles", "CmdHTML", "HTML", "Choose HTML path"},
    {"Path were the PICTURE files should be stored", "TxtPICTUREFiles", "CmdPICTURE", "PICTURE", "Choose Picture path"},
    {"Path were the THUMBNAIL files should be stored", "TxTTHUMBNAILFiles", "CmdTHUMB", "THUMB", "Choose Thumbs path"},
    {"Path were the LISTING file should be stored", "TxtLISTINGFiles", "CmdLISTING", "LISTING", "Choose Listing path"},
}};

// Frames sit 720 twips apart starting 120 down, so row 2 starts at 120 + 2 × 720 = 1560 twips,
// which is 104 pixels.
constexpr int kFrameLeft = 120;
constexpr int kFirstFrameTop = 120;
constexpr int kFrameSpacing = 720;

}  // namespace

frmOptions::frmOptions(Settings& settings, SettingsStore& store, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      store_(store),
      messages_(messages),
      BtSave(new QPushButton(tr("&Save"), this)),
      BtCancel(new QPushButton(tr("&Cancel"), this)),
      chooser_(new frmPathChoose(this)) {
    setWindowTitle(tr("Options"));
    setFixedSize(TwipsSize(7215, 4245));
    setStyleSheet(FrameStyleSheet());
    // Rows are built in enum order, and AddRow indexes kPathRows by Row, so the enum and the table
    // must list the rows in the same order.
    for (int row = 0; row < RowCount; ++row) AddRow(static_cast<Row>(row));

    BtSave->setObjectName("BtSave");
    BtCancel->setObjectName("BtCancel");
    PlaceInTwips(*BtSave, 4200, 3720, 1335, 375);
    PlaceInTwips(*BtCancel, 5760, 3720, 1335, 375);
    BtSave->setDefault(true);

    // Tab passes through all five fields and both buttons before it reaches any browse button.
    SetTabOrderChain({fields_[MpdRow], fields_[HtmlRow], fields_[PictureRow], fields_[ThumbnailRow],
                      fields_[ListingRow], BtSave, BtCancel, browseButtons_[MpdRow], browseButtons_[HtmlRow],
                      browseButtons_[PictureRow], browseButtons_[ThumbnailRow], browseButtons_[ListingRow]});

    connect(BtSave, &QPushButton::clicked, this, &frmOptions::BtSave_Click);
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The chooser's OK reaches this dialog only through this connection; the chooser never writes
    // the settings itself.
    connect(chooser_, &frmPathChoose::FolderChosen, this, &frmOptions::ReceiveChosenFolder);
}

void frmOptions::AddRow(Row row) {
    const PathRow& spec = kPathRows[row];
    auto* frame = new QGroupBox(tr(spec.caption), this);
    // The field and button are parented to this frame, so their twips are relative to the frame.
    PlaceInTwips(*frame, kFrameLeft, kFirstFrameTop + row * kFrameSpacing, 6975, 615);

    auto* field = new QLineEdit(frame);
    field->setObjectName(spec.fieldName);
    PlaceInTwips(*field, 240, 240, 5415, 285);
    fields_[row] = field;

    auto* browse = new QPushButton(QStringLiteral("..."), frame);
    browse->setObjectName(spec.buttonName);
    PlaceInTwips(*browse, 5880, 240, 375, 255);
    browseButtons_[row] = browse;
    // row is captured by value, so each button browses for its own row.
    connect(browse, &QPushButton::clicked, this, [this, row] { Browse(row); });
}

void frmOptions::Open() {
    FillFields();
    BringToFront(*this);
}

void frmOptions::FillFields() {
    fields_[HtmlRow]->setText(QString::fromStdString(settings_.HtmlPath));
    fields_[ListingRow]->setText(QString::fromStdString(settings_.ListingPath));
    fields_[MpdRow]->setText(QString::fromStdString(settings_.MpdPath));
    fields_[PictureRow]->setText(QString::fromStdString(settings_.PicturePath));
    fields_[ThumbnailRow]->setText(QString::fromStdString(settings_.ThumbnailPath));
}

void frmOptions::ReceiveChosenFolder(const QString& targetKey, const QString& folder) {
    for (int row = 0; row < RowCount; ++row) {
        // This is a linear search over the five keys and the first match wins, so the keys must
        // stay distinct.
        if (targetKey == QLatin1String(kPathRows[row].targetKey)) {
            fields_[row]->setText(folder);
            return;
        }
    }
}

void frmOptions::done(int result) {
    // done covers accept, reject and closing alike. Rejecting the chooser closes it without
    // emitting FolderChosen.
    if (chooser_->isVisible()) chooser_->reject();
    QDialog::done(result);
}

// The start folder comes from the fields as they are now, never from the
// settings; a field of blanks counts as filled.
QString frmOptions::StartFolderFor(Row row) const {
    const QString own = fields_[row]->text();
    // The MPD row has no fallback. Any other empty row starts from the MPD field: an empty HTML
    // row with MPD "/data/mpd" opens at /data/mpd, or at the chooser's current folder when MPD is
    // empty too.
    if (!own.isEmpty() || row == MpdRow) return own;
    return fields_[MpdRow]->text();
}

void frmOptions::Browse(Row row) {
    // The key is set before the chooser is shown, so its OK names this row.
    chooser_->SetTargetKey(QLatin1String(kPathRows[row].targetKey));
    const QString start = StartFolderFor(row);
    // An empty start keeps the chooser's current drive and the folder last opened there.
    if (start.isEmpty())
        chooser_->StartAtCurrentFolder();
    else
        chooser_->StartAt(start);
    chooser_->setWindowTitle(tr(kPathRows[row].chooserTitle));
    BringToFront(*chooser_);
}

// Each folder typed that does not exist is offered to be made: Yes makes it,
// No keeps it as typed, Cancel returns to the dialog. False for Cancel, or
// when a folder could not be made (the message says why).
bool frmOptions::OfferMissingFolders() {
    for (QLineEdit* field : fields_) {
        const std::string typed = field->text().toStdString();
        // The tilde is expanded only for the existence check and the create; the field text is
        // saved unexpanded.
        const std::string folder = ExpandTilde(typed, HomeFolder());
        if (typed.empty() || !IsMissing(folder)) continue;
        const Answer answer =
            messages_.Ask(windowTitle().toStdString(), "The folder " + folder + " does not exist.\n\nCreate it?");
        // Cancel stops at this folder, so folders already created for earlier rows stay created.
        if (answer == Answer::Cancel) return false;
        std::error_code error;
        // create_directories also makes every missing parent. It returns false without an error
        // when the folder already exists, and that case is not reported.
        if (answer == Answer::Yes && !std::filesystem::create_directories(folder, error) && error) {
            messages_.Show(windowTitle().toStdString(),
                           "The folder " + folder + " cannot be created.\n\n" + error.message(), MessageIcon::Stop);
            return false;
        }
    }
    return true;
}

// The edits take effect only once they are stored.
void frmOptions::BtSave_Click() {
    // The fields are stored as typed even for a folder the user answered No to.
    Settings edited = settings_;
    edited.MpdPath = fields_[MpdRow]->text().toStdString();
    edited.HtmlPath = fields_[HtmlRow]->text().toStdString();
    edited.ListingPath = fields_[ListingRow]->text().toStdString();
    edited.PicturePath = fields_[PictureRow]->text().toStdString();
    edited.ThumbnailPath = fields_[ThumbnailRow]->text().toStdString();
    // Folders are offered before the store is written, so Cancel or a failed create leaves the
    // file and settings_ unchanged and the dialog open.
    if (!OfferMissingFolders()) return;
    if (!SaveOrReport(edited, store_, messages_, windowTitle())) return;
    // settings_ changes only after a successful store.
    settings_ = edited;
    accept();
}

}  // namespace kestrum
