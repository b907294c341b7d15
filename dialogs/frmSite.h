#pragma once

#include <QDialog>
#include <QString>

#include "platform/MessageBoxes.h"
#include "platform/Settings.h"
#include "platform/SettingsStore.h"

class QLineEdit;
class QPushButton;

namespace kestrum {

// The site options: the keeper the pages name and the table of sets that gives
// the years file names lack. Edits stay in the fields until Save, which stores
// the section [SITE] alone.
class frmSite : public QDialog {
    Q_OBJECT

public:
    // `defaultOwner` is the name the pages carry while Owner is empty, shown in the empty field.
    frmSite(Settings& settings, SettingsStore& store, MessageBoxes& messages, const std::string& defaultOwner,
            QWidget* parent = nullptr);

    // Fills the fields from the settings, dropping unsaved edits, and shows
    // the window without blocking the main window.
    void Open();

protected:
    // Asks the user for the table of sets, the dialog preset to `start`.
    // Returns the chosen file's full path, or empty text when the user cancels.
    virtual QString PickSetsTable(const QString& start);

private:
    void CmdSetsTable_Click();
    void BtSave_Click();

    Settings& settings_;
    SettingsStore& store_;
    MessageBoxes& messages_;
    QLineEdit* TxtOwner;
    QLineEdit* TxtSetsTable;
    QPushButton* CmdSetsTable;
    QPushButton* BtSave;
    QPushButton* BtCancel;
};

}  // namespace kestrum
