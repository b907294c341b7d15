#pragma once

#include <QDialog>
#include <QString>

#include "platform/MessageBoxes.h"
#include "platform/Settings.h"
#include "platform/SettingsStore.h"

class QLineEdit;
class QPushButton;

namespace kestrum {

class SizeList;

// The LDView options: where LDView lives, the preference sets and image sizes
// for pictures and thumbnails. Edits stay in the controls until Save, which
// stores all ten settings.
class frmLDView : public QDialog {
    Q_OBJECT

public:
    // `defaultLdview` is the program used while the LDView path is empty, shown in the empty field.
    frmLDView(Settings& settings, SettingsStore& store, MessageBoxes& messages, const std::string& defaultLdview,
              QWidget* parent = nullptr);

    // Fills the controls from the settings, dropping unsaved edits, and shows
    // the window without blocking the main window.
    void Open();

protected:
    // Asks the user for the LDView program, the dialog preset to `start`.
    // Returns the chosen file's full path, or empty text when the user cancels.
    virtual QString PickLdviewFile(const QString& start);

private:
    void FillControls();
    void CmdBrowse_Click();
    void BtSave_Click();

    Settings& settings_;
    SettingsStore& store_;
    MessageBoxes& messages_;
    QLineEdit* TxtLDViewPath;
    QPushButton* CmdBrowse;
    QLineEdit* TxtPictureSet;
    SizeList* CombPicture;
    QLineEdit* TxtThumbnailSet;
    SizeList* Combo1;
    QPushButton* BtSave;
    QPushButton* BtCancel;
};

}  // namespace kestrum
