// Times a Create run (listing, index and model pages, no pictures) driven
// through the main window against the same run with a window that does nothing,
// to show that progress updates and event processing stay cheap.
//
//   bench_window [models]     (default 10000)

#include <QApplication>
#include <QCheckBox>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/FixedLongDate.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/TempDir.h"
#include "window/StartUp.h"

namespace {

using namespace kestrum;
using Clock = std::chrono::steady_clock;

// Show ignores its title, text and icon, so no message box appears while the run through the
// window is timed.
class QuietMessages : public MessageBoxes {
public:
    void Show(const std::string&, const std::string&, MessageIcon) override {}
};

// Run returns a default ProgramRun and starts nothing. That is enough here because the ticked
// options make no pictures.
class NoLdview : public ProgramStarter {
public:
    ProgramRun Run(const std::string&, const std::vector<std::string>&, const OutputSink&) override { return {}; }
    void Stop() override {}
};

// Every progress and event hook is empty, so the headless timing covers CreateRun's own work
// alone.
class NullHost : public RunHost {
public:
    void Advance(ProgressBar, long, long, std::string_view) override {}
    void ProcessEvents() override {}
    void PrepareBar(ProgressBar) override {}
    void ResetBars() override {}
};

void WriteModels(const test::TempDir& dir, int count) {
    for (int i = 0; i < count; ++i) {
        // Each name differs by its first number. For example, i = 0 gives "1000-1-10.mpd" and i =
        // 95 gives "1095-1-15.mpd", because 10 + 95 % 90 = 15.
        const std::string name = std::to_string(1000 + i) + "-1-" + std::to_string(10 + i % 90) + ".mpd";
        dir.Write("models/" + name, "0 FILE main.ldr\r\n0 Model " + std::to_string(i) +
                                        "\r\n0 Author: Some Builder\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n");
    }
}

// A fresh site folder, so that every run writes every model page.
void ClearOutput(const test::TempDir& dir) {
    std::filesystem::remove_all(dir.Path("site"));
    dir.MakeDir("site");
}

// Elapsed wall time since `start`, as fractional seconds from the steady clock.
double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char* argv[]) {
    // A value already set is kept. Otherwise the offscreen platform lets the window be built
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A non-numeric argument gives 0 from atoi, so no models are written.
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;

    test::TempDir dir;
    WriteModels(dir, count);
    test::MemorySettingsStore store;
    // The page and listing paths both point at the one site folder, so ClearOutput empties every
    // output between rounds.
    store.values = {
        {"PATH/MPD", dir.Path("models")}, {"PATH/HTML", dir.Path("site")}, {"PATH/LISTING", dir.Path("site")}};

    modKestrum state;
    QuietMessages messages;
    NoLdview ldview;
    test::FixedLongDate date;
    RunServices services{ldview, date, messages, dir.Path("ldview.log")};
    frmMain window(state, store, services);
    Main(state, store, window);
    // The boxes mirror `ticked` below, so both timed runs make the same outputs.
    for (const char* box : {"ChkLISTING", "ChkINDEX", "ChkMODELPAGE"})
        window.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);

    NullHost nullHost;
    const RunOptions ticked{.ModelPages = true, .Index = true, .Listing = true};
    // Each result keeps the best of three rounds. Starting at 1e9 lets the first round's time
    // replace it.
    double headless = 1e9, windowed = 1e9;
    for (int round = 0; round < 3; ++round) {
        ClearOutput(dir);
        Clock::time_point start = Clock::now();
        CreateRun(state, ticked, RunChoices{}, nullHost, services);
        headless = std::min(headless, Seconds(start));

        ClearOutput(dir);
        start = Clock::now();
        // The window lives on the calling thread, so the slot runs directly and the timing spans
        // the whole run.
        QMetaObject::invokeMethod(&window, "CmdCreate_Click");
        windowed = std::min(windowed, Seconds(start));
    }
    // For example, 1.2 s through the window against 1.0 s headless prints a ratio of 1.20.
    std::printf("models %d: without window %.3f s, through the main window %.3f s, ratio %.2f (goal <= 1.3)\n", count,
                headless, windowed, windowed / headless);
    return 0;
}
