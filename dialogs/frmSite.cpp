/*
 * Builds the site options dialog: an owner field, and a sets-table field with a browse button, in
 * two stacked frames. Open copies Owner and SetsTable into the fields. The browse button fills the
 * table path from a file dialog filtered to .csv and .csv.gz. Save writes only the site section,
 * through SaveSiteSettings, and updates the shared settings once that write succeeds.
 */
#include "dialogs/frmSite.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/BringToFront.h"
#include "dialogs/FrameStyle.h"
#include "dialogs/SaveOrReport.h"
#include "dialogs/TabOrder.h"
#include "dialogs/Twips.h"
#include "platform/SettingsIo.h"

namespace kestrum {

frmSite::frmSite(Settings& settings, SettingsStore& store, MessageBoxes& messages, const std::string& defaultOwner,
                 QWidget* parent)
    : QDialog(parent), settings_(settings), store_(store), messages_(messages) {
    setWindowTitle(tr("Site Options"));
    // 5625 x 2130 twips is 375 x 142 pixels, by the integer division in TwipsToPixels.
    setFixedSize(TwipsSize(5625, 2130));
    setStyleSheet(FrameStyleSheet());

    // The owner field sits in the frame at index 0 and the table field in the frame at index 1,
    // each placed in twips relative to its frame.
    TxtOwner = new QLineEdit(AddStackedFrame(*this, tr("Owner of the site, named on every page"), 0));
    PlaceInTwips(*TxtOwner, 120, 240, 5175, 285);
    // Left empty, the pages name the account's own name; the field shows which.
    TxtOwner->setPlaceholderText(QString::fromStdString(defaultOwner));

    QGroupBox* tableFrame = AddStackedFrame(*this, tr("Table of sets (Rebrickable's sets.csv), for years"), 1);
    TxtSetsTable = new QLineEdit(tableFrame);
    PlaceInTwips(*TxtSetsTable, 120, 240, 4695, 285);
    TxtSetsTable->setToolTip(
        tr("Gives the year of a model whose file name carries none. Download sets.csv.gz from "
           "https://rebrickable.com/downloads/"));
    CmdSetsTable = new QPushButton(QStringLiteral("..."), tableFrame);
    PlaceInTwips(*CmdSetsTable, 4920, 240, 375, 255);

    BtSave = new QPushButton(tr("&Save"), this);
    PlaceInTwips(*BtSave, 3120, 1560, 1095, 375);
    // As the default button, Save is triggered by Enter in either field.
    BtSave->setDefault(true);
    BtCancel = new QPushButton(tr("&Cancel"), this);
    PlaceInTwips(*BtCancel, 4320, 1560, 1095, 375);

    TxtOwner->setObjectName("TxtOwner");
    TxtSetsTable->setObjectName("TxtSetsTable");
    CmdSetsTable->setObjectName("CmdSetsTable");
    BtSave->setObjectName("BtSave");
    BtCancel->setObjectName("BtCancel");
    SetTabOrderChain({TxtOwner, TxtSetsTable, CmdSetsTable, BtSave, BtCancel});

    connect(CmdSetsTable, &QPushButton::clicked, this, &frmSite::CmdSetsTable_Click);
    connect(BtSave, &QPushButton::clicked, this, &frmSite::BtSave_Click);
    // Cancel only rejects; the fields keep their edits until the next Open refills them.
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSite::Open() {
    // An empty Owner leaves the field blank, so the placeholder with the default owner shows
    // instead.
    TxtOwner->setText(QString::fromStdString(settings_.Owner));
    TxtSetsTable->setText(QString::fromStdString(settings_.SetsTable));
    BringToFront(*this);
}

QString frmSite::PickSetsTable(const QString& start) {
    // The second filter entry lets any file be picked, such as an unpacked table with another
    // extension.
    return QFileDialog::getOpenFileName(this, QString(), start, tr("Tables of sets (*.csv *.csv.gz);;All files (*)"));
}

void frmSite::CmdSetsTable_Click() {
    // The current text, even a bare file name or empty text, is passed as it stands as the
    // dialog's start.
    const QString chosen = PickSetsTable(TxtSetsTable->text());
    // Cancelling the file dialog returns empty text, which keeps the typed path as it was.
    if (!chosen.isEmpty()) TxtSetsTable->setText(chosen);
}

// The edits take effect only once they are stored.
void frmSite::BtSave_Click() {
    // The copy keeps every other setting as it is, so only Owner and SetsTable differ from
    // settings_.
    Settings edited = settings_;
    edited.Owner = TxtOwner->text().toStdString();
    edited.SetsTable = TxtSetsTable->text().toStdString();
    // SaveSiteSettings replaces the default save function, so this dialog does not rewrite the
    // folder and LDView settings. On failure the message has been shown and the dialog stays open.
    if (!SaveOrReport(edited, store_, messages_, windowTitle(), SaveSiteSettings)) return;
    // settings_ changes only after the site section has been stored.
    settings_ = edited;
    accept();
}

}  // namespace kestrum
