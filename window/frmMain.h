#pragma once

#include <QMainWindow>

#include "platform/EventPacing.h"
#include "platform/SettingsStore.h"
#include "run/CreateRun.h"
#include "run/modKestrum.h"

class QCheckBox;
class QGroupBox;
class QMenu;
class QProgressBar;
class QPushButton;

namespace kestrum {

class frmLDView;
class frmOptions;
class frmSite;

// The main window: what to create, a progress bar per stage, the Create button
// and the menus. It is also the window a Create run reports its progress to.
class frmMain : public QMainWindow, public RunHost {
    Q_OBJECT

public:
    frmMain(modKestrum& state, SettingsStore& store, RunServices services, QWidget* parent = nullptr);
    ~frmMain() override;

    void Advance(ProgressBar bar, long done, long total, std::string_view item) override;
    void ProcessEvents() override;
    void PrepareBar(ProgressBar bar) override;
    void ResetBars() override;

    bool IsRunning() const { return running_; }

    // A stop asked for from outside (a signal): closes an open message, then
    // the window, as the user would.
    void CloseNow();

protected:
    // Closing during a run ends a running LDView and stops the run at its next
    // step, then closes.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void ChkINDEX_Click();
    void CmdCreate_Click();
    void MDateiBeenden_Click();
    void MOptionenPreferenzen_Click();
    void MOptionsLDViewOptions_Click();
    void MOptionsSiteOptions_Click();

private:
    void CreateControls();
    void CreateMenus();
    void SetTabOrder();
    QProgressBar* Bar(ProgressBar bar) const;
    void SetCommandsEnabled(bool enabled);

    modKestrum& state_;
    SettingsStore& store_;
    RunServices services_;
    bool running_ = false;
    bool closeRequested_ = false;
    EventThrottle eventThrottle_;

    QGroupBox* Frame1 = nullptr;
    QCheckBox* ChkLISTING = nullptr;
    QCheckBox* ChkINDEX = nullptr;
    QCheckBox* ChkMODELPAGE = nullptr;
    QCheckBox* chkPICTURE = nullptr;
    QProgressBar* ProgressBarListing = nullptr;
    QProgressBar* ProgressBarIndex = nullptr;
    QProgressBar* ProgressBarPages = nullptr;
    QProgressBar* ProgressBarPictures = nullptr;
    QPushButton* CmdCreate = nullptr;
    QMenu* MDateiOptionen = nullptr;
    frmOptions* options_ = nullptr;
    frmLDView* ldviewOptions_ = nullptr;
    frmSite* siteOptions_ = nullptr;
};

}  // namespace kestrum
