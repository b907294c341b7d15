/*
 * Builds the fixed-size main window: four stage check boxes, each beside a progress bar, a Create
 * button, and File and Options menus. Create gathers the ticked boxes into RunOptions and passes
 * the window to CreateRun as its RunHost. During the run, CreateRun reports back through
 * PrepareBar, ResetBars, Advance and ProcessEvents. ProcessEvents lets the window react in the
 * middle of a run and throws RunStopped once a close has been asked for. A close during a run
 * therefore only sets closeRequested_ and stops the starter; CmdCreate_Click closes the window
 * after CreateRun returns. The three option dialogs are created on first use and reused after
 * that.
 */
#include "window/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "dialogs/frmLDView.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmSite.h"
#include "platform/Rounding.h"
#include "platform/UserAccount.h"

namespace kestrum {

namespace {

// The client area at 96 dots per inch.
constexpr int kClientWidth = 503;
constexpr int kClientHeight = 186;
// Wide enough for the longest caption, "create model pages", in common Linux
// fonts, and still clear of the progress bars.
constexpr int kCheckBoxWidth = 148;

// Each row is 17 high at x 16, and rows step by 24 from 24 to 96. A box and its progress bar share
// the same top, so they line up.
QCheckBox* MakeCheckBox(QWidget* frame, const char* name, const char* caption, int top) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), frame);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(16, top, kCheckBoxWidth, 17);
    return box;
}

// A bar starts at x 168, just right of the 148-wide box that begins at 16. The range 0–100 holds
// the percentage Advance sets.
QProgressBar* MakeBar(QWidget* frame, const char* name, int top) {
    auto* bar = new QProgressBar(frame);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(168, top, 305, 17);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

// These flags give the window only a title and a close button, and mark it as a fixed-size dialog.
frmMain::frmMain(modKestrum& state, SettingsStore& store, RunServices services, QWidget* parent)
    : QMainWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      store_(store),
      services_(services) {
    setObjectName(QStringLiteral("frmMain"));
    CreateControls();
    CreateMenus();
    SetTabOrder();
    // The size comes from the 503×186 client plus the menu bar, and it is then fixed so the window
    // cannot be resized.
    adjustSize();
    setFixedSize(size());
    // The window is centred on the primary screen, and this step is skipped when there is no
    // screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The pictures box gets focus first because it starts the tab order.
    chkPICTURE->setFocus();
}

frmMain::~frmMain() = default;

void frmMain::CreateControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    Frame1 = new QGroupBox(QStringLiteral("Choose what to create"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 8, 489, 129);

    ChkLISTING = MakeCheckBox(Frame1, "ChkLISTING", "create listing", 24);
    ChkLISTING->setToolTip(QStringLiteral("Creates a listing for all MPD-files."));
    ChkINDEX = MakeCheckBox(Frame1, "ChkINDEX", "create index page", 48);
    ChkMODELPAGE = MakeCheckBox(Frame1, "ChkMODELPAGE", "create model pages", 72);
    // The box starts disabled because ChkINDEX starts unchecked; ChkINDEX_Click and
    // SetCommandsEnabled keep this rule.
    ChkMODELPAGE->setEnabled(false);
    chkPICTURE = MakeCheckBox(Frame1, "chkPICTURE", "create pictures", 96);
    chkPICTURE->setToolTip(QStringLiteral("Creates pictures if the picture is older than the MPD-file."));

    ProgressBarListing = MakeBar(Frame1, "ProgressBarListing", 24);
    ProgressBarIndex = MakeBar(Frame1, "ProgressBarIndex", 48);
    ProgressBarPages = MakeBar(Frame1, "ProgressBarPages", 72);
    ProgressBarPictures = MakeBar(Frame1, "ProgressBarPictures", 96);

    CmdCreate = new QPushButton(QStringLiteral("Create"), client);
    CmdCreate->setObjectName(QStringLiteral("CmdCreate"));
    CmdCreate->setGeometry(208, 144, 81, 25);

    connect(ChkINDEX, &QCheckBox::toggled, this, &frmMain::ChkINDEX_Click);
    connect(CmdCreate, &QPushButton::clicked, this, &frmMain::CmdCreate_Click);
}

void frmMain::CreateMenus() {
    QMenu* MDatei = menuBar()->addMenu(QStringLiteral("&File"));
    MDatei->setObjectName(QStringLiteral("MDatei"));
    QAction* MDateiBeenden = MDatei->addAction(QStringLiteral("E&xit"));
    MDateiBeenden->setObjectName(QStringLiteral("MDateiBeenden"));
    connect(MDateiBeenden, &QAction::triggered, this, &frmMain::MDateiBeenden_Click);

    MDateiOptionen = menuBar()->addMenu(QStringLiteral("&Options"));
    MDateiOptionen->setObjectName(QStringLiteral("MDateiOptionen"));
    QAction* MOptionenPreferenzen = MDateiOptionen->addAction(QStringLiteral("&Preferences"));
    MOptionenPreferenzen->setObjectName(QStringLiteral("MOptionenPreferenzen"));
    connect(MOptionenPreferenzen, &QAction::triggered, this, &frmMain::MOptionenPreferenzen_Click);
    QAction* MOptionsLDViewOptions = MDateiOptionen->addAction(QStringLiteral("&LDView Options"));
    MOptionsLDViewOptions->setObjectName(QStringLiteral("MOptionsLDViewOptions"));
    connect(MOptionsLDViewOptions, &QAction::triggered, this, &frmMain::MOptionsLDViewOptions_Click);
    QAction* MOptionsSiteOptions = MDateiOptionen->addAction(QStringLiteral("&Site Options..."));
    MOptionsSiteOptions->setObjectName(QStringLiteral("MOptionsSiteOptions"));
    connect(MOptionsSiteOptions, &QAction::triggered, this, &frmMain::MOptionsSiteOptions_Click);
}

void frmMain::SetTabOrder() {
    // The tab order runs up the boxes from pictures to listing, then to Create.
    QWidget::setTabOrder(chkPICTURE, ChkMODELPAGE);
    QWidget::setTabOrder(ChkMODELPAGE, ChkINDEX);
    QWidget::setTabOrder(ChkINDEX, ChkLISTING);
    QWidget::setTabOrder(ChkLISTING, CmdCreate);
}

// Model pages are written by the year pages, which only the index stage writes.
void frmMain::ChkINDEX_Click() {
    // Unchecking the index also clears model pages, so no run asks for pages without the index.
    if (ChkINDEX->isChecked()) {
        ChkMODELPAGE->setEnabled(true);
    } else {
        ChkMODELPAGE->setChecked(false);
        ChkMODELPAGE->setEnabled(false);
    }
}

void frmMain::CmdCreate_Click() {
    // ProcessEvents during a run can deliver a second click; this guard stops a nested run.
    if (running_) return;
    running_ = true;
    // The File menu stays enabled, so Exit still reaches closeEvent during a run.
    SetCommandsEnabled(false);
    const RunOptions ticked{.Pictures = chkPICTURE->isChecked(),
                            .ModelPages = ChkMODELPAGE->isChecked(),
                            .Index = ChkINDEX->isChecked(),
                            .Listing = ChkLISTING->isChecked()};
    // The window asks for no more than the four boxes.
    CreateRun(state_, ticked, RunChoices{}, *this, services_);
    // Re-enabling sets ChkMODELPAGE from the current state of ChkINDEX again.
    SetCommandsEnabled(true);
    // Disabling the button moved the focus away; the next run starts where this one did.
    CmdCreate->setFocus();
    running_ = false;
    // This is the close that closeEvent deferred. Because running_ is now false, the close is
    // accepted.
    if (closeRequested_) close();
}

void frmMain::SetCommandsEnabled(bool enabled) {
    CmdCreate->setEnabled(enabled);
    ChkLISTING->setEnabled(enabled);
    ChkINDEX->setEnabled(enabled);
    // Model pages are enabled only when the controls are enabled and the index is ticked.
    ChkMODELPAGE->setEnabled(enabled && ChkINDEX->isChecked());
    chkPICTURE->setEnabled(enabled);
    // The Options menu is disabled so settings cannot be changed while a run uses them.
    MDateiOptionen->setEnabled(enabled);
}

void frmMain::MDateiBeenden_Click() { close(); }

void frmMain::MOptionenPreferenzen_Click() {
    // Parented to the window, the dialog is built once and reopened on later clicks.
    if (!options_) options_ = new frmOptions(state_.settings, store_, services_.messages, this);
    options_->Open();
}

void frmMain::MOptionsLDViewOptions_Click() {
    if (!ldviewOptions_)
        ldviewOptions_ = new frmLDView(state_.settings, store_, services_.messages, services_.defaultLdview, this);
    ldviewOptions_->Open();
}

void frmMain::MOptionsSiteOptions_Click() {
    if (!siteOptions_) siteOptions_ = new frmSite(state_.settings, store_, services_.messages, AccountName(), this);
    siteOptions_->Open();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The event is ignored, so the window stays open until the run unwinds and CmdCreate_Click
    // sees closeRequested_.
    if (running_) {
        closeRequested_ = true;
        services_.starter.Stop();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void frmMain::CloseNow() {
    // Any open modal message is closed first, so its own wait ends before the window closes.
    if (QWidget* message = QApplication::activeModalWidget()) message->close();
    close();
}

QProgressBar* frmMain::Bar(ProgressBar bar) const {
    switch (bar) {
        case ProgressBar::Listing: return ProgressBarListing;
        case ProgressBar::Index: return ProgressBarIndex;
        case ProgressBar::Pages: return ProgressBarPages;
        case ProgressBar::Pictures: return ProgressBarPictures;
    }
    // This is reached only for a value outside the enum, and it falls back to the listing bar.
    return ProgressBarListing;
}

void frmMain::Advance(ProgressBar bar, long done, long total, std::string_view) {
    // ProgressPercent turns done of total into the bar's value; the item name is ignored.
    Bar(bar)->setValue(ProgressPercent(done, total));
}

void frmMain::ProcessEvents() {
    // One pass of the event loop costs about a tenth of a millisecond, more than writing a small page.
    if (eventThrottle_.Due()) QCoreApplication::processEvents();
    // The flag is checked on every call, even when events were skipped, so a stop takes effect at
    // the next step.
    if (closeRequested_) throw RunStopped{};
}

void frmMain::PrepareBar(ProgressBar bar) {
    QProgressBar* target = Bar(bar);
    // The range is restored to 0–100 and the value to zero before the stage starts.
    target->setMaximum(100);
    target->setMinimum(0);
    target->setValue(0);
}

void frmMain::ResetBars() {
    // All four values are zeroed and the ranges are left unchanged.
    ProgressBarListing->setValue(0);
    ProgressBarPictures->setValue(0);
    ProgressBarIndex->setValue(0);
    ProgressBarPages->setValue(0);
}

}  // namespace kestrum
