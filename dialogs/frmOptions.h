#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "platform/MessageBoxes.h"
#include "platform/Settings.h"
#include "platform/SettingsStore.h"

class QLineEdit;
class QPushButton;

namespace kestrum {

class frmPathChoose;

// The path options: the five folders of a run, typed or picked with the folder
// chooser. Edits stay in the fields until Save, which offers to make the
// folders that do not exist and stores the ten settings of folders and LDView.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    frmOptions(Settings& settings, SettingsStore& store, MessageBoxes& messages, QWidget* parent = nullptr);

    // Fills the fields from the settings, dropping unsaved edits, and shows the
    // window without blocking the main window.
    void Open();

    // The chooser's OK: the folder goes into the field of `targetKey`; a key
    // that names no field writes nothing.
    void ReceiveChosenFolder(const QString& targetKey, const QString& folder);

protected:
    // A chooser left open would write into a window that is gone.
    void done(int result) override;

private:
    enum Row { MpdRow, HtmlRow, PictureRow, ThumbnailRow, ListingRow, RowCount };

    void AddRow(Row row);
    void FillFields();
    void Browse(Row row);
    QString StartFolderFor(Row row) const;
    bool OfferMissingFolders();
    void BtSave_Click();

    Settings& settings_;
    SettingsStore& store_;
    MessageBoxes& messages_;
    std::array<QLineEdit*, RowCount> fields_{};
    std::array<QPushButton*, RowCount> browseButtons_{};
    QPushButton* BtSave;
    QPushButton* BtCancel;
    frmPathChoose* chooser_;
};

}  // namespace kestrum
