/*
 * Builds the LDView options dialog at fixed twip positions: a path field with a browse button, two
 * preference-set fields and two SizeList drop-downs, each in its own frame. Open copies the
 * current settings into the controls, and the browse button fills the path from a file dialog.
 * Save copies the controls into a copy of the settings, stores it through SaveOrReport, and only
 * then replaces the shared settings and closes. Cancel rejects and leaves the settings untouched.
 */
#include "dialogs/frmLDView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/BringToFront.h"
#include "dialogs/FrameStyle.h"
#include "dialogs/SaveOrReport.h"
#include "dialogs/SizeList.h"
#include "dialogs/TabOrder.h"
#include "dialogs/Twips.h"

namespace kestrum {

namespace {

// These are the fallback entries for SelectStored when the stored width is empty, not a number, or
// not offered.
constexpr int kPictureDefaultIndex = 3;    // "320 x 240"
constexpr int kThumbnailDefaultIndex = 1;  // "80 x 60"

// The file dialog opens on the file name "LDView", in the folder of the path
// already given, if any.
QString BrowseStartFor(const QString& currentPath) {
    const QString name = QStringLiteral("LDView");
    // With no path yet, only the bare name is given, and the folder is left to the file dialog.
    if (currentPath.isEmpty()) return name;
    // absolutePath drops the file name, so "/opt/ldview/LDView-old" gives "/opt/ldview/LDView". A
    // relative path is resolved against the working directory.
    return QFileInfo(currentPath).absolutePath() + '/' + name;
}

}  // namespace

frmLDView::frmLDView(Settings& settings, SettingsStore& store, MessageBoxes& messages, const std::string& defaultLdview,
                     QWidget* parent)
    : QDialog(parent), settings_(settings), store_(store), messages_(messages) {
    setWindowTitle(tr("LDView Options"));
    // 5625 x 4410 twips is 375 x 294 pixels, by the integer division in TwipsToPixels.
    setFixedSize(TwipsSize(5625, 4410));
    setStyleSheet(FrameStyleSheet());

    // Each control is placed in twips relative to the frame that parents it, not to the dialog.
    QGroupBox* pathFrame = AddStackedFrame(*this, tr("LDView Path"), 0);
    TxtLDViewPath = new QLineEdit(pathFrame);
    PlaceInTwips(*TxtLDViewPath, 120, 240, 4695, 285);
    // Left empty, the path stands for a program found by itself; the field shows which.
    TxtLDViewPath->setPlaceholderText(QString::fromStdString(defaultLdview));
    TxtLDViewPath->setToolTip(
        tr("Left empty, Kestrum uses LDView or ldview found on the PATH, else the kestrum-snapshot installed "
           "with Kestrum."));
    CmdBrowse = new QPushButton(QStringLiteral("..."), pathFrame);
    PlaceInTwips(*CmdBrowse, 4920, 240, 375, 255);

    TxtPictureSet = new QLineEdit(AddStackedFrame(*this, tr("LDView Preference Set for pictures"), 1));
    PlaceInTwips(*TxtPictureSet, 120, 240, 5175, 285);
    CombPicture = new SizeList(kPictureDefaultIndex, AddStackedFrame(*this, tr("LDView Dimension for Pictures "), 2));
    PlaceInTwips(*CombPicture, 120, 240, 5055, 315);
    TxtThumbnailSet = new QLineEdit(AddStackedFrame(*this, tr("LDView Preference Set for thumbnails"), 3));
    PlaceInTwips(*TxtThumbnailSet, 120, 240, 5175, 285);
    Combo1 = new SizeList(kThumbnailDefaultIndex, AddStackedFrame(*this, tr("LDView Dimension for Thumbnails"), 4));
    PlaceInTwips(*Combo1, 120, 240, 5055, 315);

    BtSave = new QPushButton(tr("&Save"), this);
    PlaceInTwips(*BtSave, 3120, 3840, 1095, 375);
    // As the default button, Save is triggered by Enter in any field.
    BtSave->setDefault(true);
    BtCancel = new QPushButton(tr("&Cancel"), this);
    PlaceInTwips(*BtCancel, 4320, 3840, 1095, 375);

    TxtLDViewPath->setObjectName("TxtLDViewPath");
    CmdBrowse->setObjectName("CmdBrowse");
    TxtPictureSet->setObjectName("TxtPictureSet");
    CombPicture->setObjectName("CombPicture");
    TxtThumbnailSet->setObjectName("TxtThumbnailSet");
    Combo1->setObjectName("Combo1");
    BtSave->setObjectName("BtSave");
    BtCancel->setObjectName("BtCancel");
    SetTabOrderChain({TxtLDViewPath, CmdBrowse, TxtPictureSet, CombPicture, TxtThumbnailSet, Combo1, BtSave, BtCancel});

    connect(CmdBrowse, &QPushButton::clicked, this, &frmLDView::CmdBrowse_Click);
    connect(BtSave, &QPushButton::clicked, this, &frmLDView::BtSave_Click);
    // Cancel only rejects; the controls keep their edits until the next Open refills them.
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLDView::Open() {
    FillControls();
    BringToFront(*this);
}

void frmLDView::FillControls() {
    TxtLDViewPath->setText(QString::fromStdString(settings_.LdviewPath));
    TxtPictureSet->setText(QString::fromStdString(settings_.PictureSet));
    TxtThumbnailSet->setText(QString::fromStdString(settings_.ThumbnailSet));
    // A stored width the list cannot match shows the list's default, so reopening may show a size
    // other than the stored text.
    Combo1->SelectStored(settings_.ThumbnailResolution);
    CombPicture->SelectStored(settings_.PictureResolution);
}

// Being virtual, this can be replaced in a subclass without opening a real file dialog.
QString frmLDView::PickLdviewFile(const QString& start) { return QFileDialog::getOpenFileName(this, QString(), start); }

void frmLDView::CmdBrowse_Click() {
    const QString chosen = PickLdviewFile(BrowseStartFor(TxtLDViewPath->text()));
    // Cancelling the file dialog returns empty text, which keeps the typed path as it was.
    if (!chosen.isEmpty()) TxtLDViewPath->setText(chosen);
}

// The edits take effect only once they are stored.
void frmLDView::BtSave_Click() {
    // Working on a copy keeps settings_ unchanged when the store cannot be written.
    Settings edited = settings_;
    edited.ThumbnailSet = TxtThumbnailSet->text().toStdString();
    edited.PictureSet = TxtPictureSet->text().toStdString();
    // The lists give the selected width as decimal text, such as "80" for the 80 x 60 entry.
    edited.ThumbnailResolution = Combo1->SelectedWidthText();
    edited.PictureResolution = CombPicture->SelectedWidthText();
    edited.LdviewPath = TxtLDViewPath->text().toStdString();
    // On failure SaveOrReport has already shown the message, and returning here keeps the dialog
    // open with the edits.
    if (!SaveOrReport(edited, store_, messages_, windowTitle())) return;
    // This is assigned only after the store is written, so the in-memory settings never run ahead
    // of the stored file.
    settings_ = edited;
    accept();
}

}  // namespace kestrum
