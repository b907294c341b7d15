#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/CommandLine.h"
#include "console/CreateWithoutWindow.h"
#include "console/ExitStatus.h"
#include "console/SettingsFile.h"
#include "console/TerminalJournal.h"
#include "console/TerminalMessages.h"
#include "console/TerminalProgress.h"
#include "dialogs/QtMessageBoxes.h"
#include "platform/DefaultLdview.h"
#include "platform/JobLimit.h"
#include "platform/QtLongDate.h"
#include "platform/QtProgramStarter.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtStopSignals.h"
#include "platform/UserFolders.h"
#include "window/ProgramIcon.h"
#include "window/StartUp.h"

namespace {

using namespace kestrum;

// Qt's platform plugin finds its display through these; with none set, a
// window could not open and Qt would abort.
bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::string LdviewLogPath() { return StateFolder() + "/ldview.log"; }

// LDView as the user has it, else the stand-in installed beside this program.
std::string DefaultLdview() { return FindDefaultLdview(std::getenv("PATH"), RunningProgramFolder()); }

// The terminal's width, for the progress line; 0 when standard error is no terminal.
int TerminalColumns() {
    struct winsize size {};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

int RunWithWindow(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::cerr << "kestrum: cannot open a window: no display. To refresh the site without a window, run: "
                     "kestrum --create ...; see kestrum --help.\n";
        return kExitUsage;
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());

    modKestrum state;
    QtSettingsStore store;
    QtProgramStarter starter;
    QtLongDate longDate;
    QtMessageBoxes messages;
    RunServices services(starter, longDate, messages, LdviewLogPath());
    services.defaultLdview = DefaultLdview();
    services.earlierHistoryFolder = StateFolder();
    frmMain window(state, store, services);
    messages.SetParent(&window);
    QtStopSignals stops;
    QObject::connect(&stops, &QtStopSignals::StopRequested, &window, &frmMain::CloseNow);

    Main(state, store, window);
    const int status = application.exec();
    // A signal that closed the window shows in the exit status, as the shell would show it.
    return stops.Received() != 0 ? SignalExitStatus(stops.Received()) : status;
}

bool SettingsFileUsable(const std::string& file) {
    if (file.empty()) return true;
    const std::string problem = SettingsFileProblem(file);
    if (!problem.empty()) std::cerr << "kestrum: " << file << ": " << problem << "\n";
    return problem.empty();
}

// A signal that does nothing: unlike an ignored one it is not passed on to
// the programs the run starts.
extern "C" void Disregard(int) {}

// A run whose standard output is gone (kestrum --create | head -c0) still runs
// to its end and exits with its own status, rather than being killed by SIGPIPE
// at the closing message.
void SurviveClosedOutput() {
    struct sigaction action {};
    action.sa_handler = Disregard;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
}

// As many models at once as asked for, within what this machine allows; said once when fewer.
int JobsWithinLimits(int asked) {
    RaiseOpenFileLimit();
    const int most = MostJobsAtOnce();
    if (asked <= most) return asked;
    std::cerr << "kestrum: --jobs " << asked << " is more than this machine lets run at once; rendering " << most
              << " models at once\n";
    return most;
}

int RunCreate(const CommandLine& command) {
    if (!SettingsFileUsable(command.settingsFile)) return kExitUsage;
    SurviveClosedOutput();
    RunChoices choices = command.choices;
    choices.jobs = JobsWithinLimits(choices.jobs);
    const auto store = command.settingsFile.empty() ? std::make_unique<QtSettingsStore>()
                                                    : std::make_unique<QtSettingsStore>(command.settingsFile);
    QtProgramStarter starter(command.choices.renderTimeout);
    QtLongDate longDate;
    TerminalProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, TerminalColumns);
    TerminalMessages messages(std::cout, std::cerr, command.quiet, progress);
    TerminalJournal journal(std::cout, std::cerr, command.verbose, progress);
    QtStopSignals stops;
    QObject::connect(&stops, &QtStopSignals::StopRequested, &stops, [&] {
        starter.Stop();
        progress.RequestStop();
    });
    // Each run is a program start of its own; what it keeps of the site lasts in the site's state folder.
    RunServices services(starter, longDate, messages, LdviewLogPath());
    services.defaultLdview = DefaultLdview();
    services.earlierHistoryFolder = StateFolder();
    services.journal = &journal;
    const RunOutcome outcome = CreateWithoutWindow(command.ticked, choices, *store, progress, services);
    // A signal that came during the last step is still waiting to be read.
    QCoreApplication::processEvents();
    return ExitStatus(outcome, stops.Received());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc <= 1) return RunWithWindow(argc, argv);

    // Everything else runs without a window, and without a display.
    QCoreApplication application(argc, argv);
    const std::string versionText = ProgramVersionText();
    QCoreApplication::setApplicationName(QStringLiteral("kestrum"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(versionText));
    const CommandLine command = ParseCommandLine(QCoreApplication::arguments());
    switch (command.action) {
        case CommandLine::Action::Help: std::cout << command.text; return kExitDone;
        case CommandLine::Action::Version: std::cout << "Kestrum " << versionText << "\n"; return kExitDone;
        case CommandLine::Action::Create: return RunCreate(command);
        case CommandLine::Action::UsageError:
        case CommandLine::Action::Window: break;
    }
    std::cerr << "kestrum: " << command.text << "\nTry 'kestrum --help'.\n";
    return kExitUsage;
}
