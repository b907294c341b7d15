/*
 * Checks the program's run without a window: how the command line is parsed into an action with
 * its options, how terminal messages and the progress line are written to streams, and that a
 * command-line run produces the same site as the window's Create button and continues the same
 * history. The SameSite fixture writes a model collection into a temporary folder. Each run gets a
 * settings store aimed at its own output folder, with a fake LDView and a fixed date, so two runs
 * can be compared file by file. main builds the QApplication before any test runs, because the
 * window tests create widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "console/CommandLine.h"
#include "console/CreateWithoutWindow.h"
#include "console/TerminalMessages.h"
#include "console/TerminalProgress.h"
#include "tests/run/RunFakes.h"
#include "tests/support/MemorySettingsStore.h"
#include "window/StartUp.h"

namespace kestrum {
namespace {

using Action = CommandLine::Action;

// Each row gives the arguments after the program name, the action expected, and a piece of text
// that must appear in the parsed help or error text. After the table, whole option sets are
// checked for the flags and choices they set and for their defaults.
TEST(CommandLine, OptionsAskForOneRunOrHelpAndAnythingElseIsAUsageError) {
    struct Row {
        QStringList arguments;
        Action action;
        std::string text;  // in the help text or what is wrong
    };
    // The rules the rows pin down: --model-pages needs --index, and --render-all needs --pictures.
    // --listing or --dry-run without --create gets the 'go with --create' error. A negative or
    // non-numeric count is refused both for --jobs and for its short form -j.
    const Row rows[] = {
        {{}, Action::Window, ""},
        {{"--help"}, Action::Help, "--render-timeout <seconds>"},
        {{"--version"}, Action::Version, ""},
        {{"--create", "--model-pages"}, Action::UsageError, "--model-pages needs --index"},
        {{"--listing"}, Action::UsageError, "these options go with --create"},
        {{"--create", "--render-timeout", "-1"}, Action::UsageError, "--render-timeout takes a whole number"},
        {{"--create", "--render-timeout", "ten"}, Action::UsageError, "--render-timeout takes a whole number"},
        {{"--create", "--colour"}, Action::UsageError, "unknown option 'colour'"},
        {{"--help-all"}, Action::Help, "See kestrum(1)."},
        {{"--help"}, Action::Help, "XDG_STATE_HOME"},
        {{"--dry-run"}, Action::UsageError, "these options go with --create"},
        {{"--create", "--render-all"}, Action::UsageError, "--render-all needs --pictures"},
        {{"--create", "--jobs", "-1"}, Action::UsageError, "--jobs takes a whole number, 0 or more"},
        {{"--create", "-j", "two"}, Action::UsageError, "--jobs takes a whole number, 0 or more"},
        {{"--create", "models"}, Action::UsageError, "unexpected argument: models"},
    };
    for (const Row& row : rows) {
        // Labels any failure inside the loop with the row's arguments joined by spaces.
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        // The program name is put in front, as it is in a real argument list, so the parser sees
        // only the row's words as options.
        const CommandLine command = ParseCommandLine(QStringList{"kestrum"} + row.arguments);
        EXPECT_EQ(command.action, row.action);
        // An empty expected text is found at position 0 of any string, so rows with "" check the
        // action alone.
        EXPECT_NE(command.text.find(row.text), std::string::npos) << command.text;
    }

    // One --create run with every option. --settings takes the next word as its file, and
    // --render-timeout takes the next word as seconds, so 90 becomes 90 seconds.
    const CommandLine all =
        ParseCommandLine({"kestrum", "--create", "--listing", "--index", "--model-pages", "--pictures", "--settings",
                          "site.ini", "--quiet", "--render-timeout", "90"});
    EXPECT_EQ(all.action, Action::Create);
    EXPECT_TRUE(all.ticked.Listing && all.ticked.Index && all.ticked.ModelPages && all.ticked.Pictures);
    EXPECT_EQ(all.settingsFile, "site.ini");
    EXPECT_TRUE(all.quiet);
    EXPECT_EQ(all.choices.renderTimeout, std::chrono::seconds(90));
    const CommandLine choices =
        ParseCommandLine({"kestrum", "--create", "--pictures", "--render-all", "--dry-run", "--verbose", "-j", "4"});
    EXPECT_TRUE(choices.choices.renderAll && choices.choices.dryRun && choices.verbose);
    EXPECT_EQ(choices.choices.jobs, 4);
    // --jobs 0 asks for as many jobs as QThread reports as the machine's ideal thread count.
    EXPECT_EQ(ParseCommandLine({"kestrum", "--create", "--jobs", "0"}).choices.jobs, QThread::idealThreadCount());
    // With --create alone, no part is ticked, no mode is on and one job runs.
    const CommandLine none = ParseCommandLine({"kestrum", "--create"});
    EXPECT_FALSE(none.ticked.Listing || none.ticked.Index || none.ticked.ModelPages || none.ticked.Pictures);
    EXPECT_FALSE(none.quiet || none.verbose || none.choices.renderAll || none.choices.dryRun);
    EXPECT_EQ(none.choices.jobs, 1);
    // Nobody is there to stop an LDView that spins for ever; 0 asks for no limit.
    EXPECT_EQ(none.choices.renderTimeout, std::chrono::minutes(10));
    // A timeout of 0 tests false, the form in which no limit is kept.
    EXPECT_FALSE(ParseCommandLine({"kestrum", "--create", "--render-timeout", "0"}).choices.renderTimeout);
}

// A model file's name may carry bytes that drive a terminal (clear the screen, set its title);
// no message passes them on.
TEST(TerminalMessages, PassNoControlBytesOfNamesToTheTerminal) {
    // Two streams in place of standard output and standard error; the two messages below go to
    // different ones.
    std::ostringstream out, err;
    TerminalProgress progress(err, false);
    TerminalMessages terminal(out, err, false, progress);
    // A Stop message goes to err one line at a time, each line prefixed 'kestrum: '. The blank
    // line between the heading and the path disappears. The escape byte in the path becomes the
    // UTF-8 replacement character, and the rest of the name is kept.
    terminal.Show("Kestrum 2.00", "Writing the year pages failed.\n\n/site/\x1b[2Jevil.htm\nPermission denied",
                  MessageIcon::Stop);
    // The closing message goes to out with no prefix. The carriage return after the newline is
    // dropped, while the escape and bell bytes are each replaced.
    terminal.ShowClosingMessage("Kestrum 2.00", "The OMR is refreshed.\n\r1 files have been processed.\x1b]0;x\x07");
    EXPECT_EQ(err.str(),
              "kestrum: Writing the year pages failed.\nkestrum: /site/\xEF\xBF\xBD[2Jevil.htm\n"
              "kestrum: Permission denied\n");
    EXPECT_EQ(out.str(), "The OMR is refreshed.\n1 files have been processed.\xEF\xBF\xBD]0;x\xEF\xBF\xBD\n");
}

// Counts come faster than the line is redrawn; the line skips some, but never a stage's last.
TEST(TerminalProgress, ShowsTheFinalCountOfEachStage) {
    std::ostringstream err;
    TerminalProgress progress(err, true);
    for (const ProgressBar bar : {ProgressBar::Listing, ProgressBar::Pictures}) {
        progress.PrepareBar(bar);
        // 500 counts per bar, each carrying a model name, arrive far faster than the line is
        // redrawn.
        for (long done = 1; done <= 500; ++done) progress.Advance(bar, done, 500, "m" + std::to_string(done));
    }
    // Resetting the bars ends the last progress line with a newline, which the check on Pictures
    // relies on.
    progress.ResetBars();
    // Labels are padded to one width, 'Listing' with three spaces and 'Pictures' with two. Each
    // line starts with a carriage return and ends with an erase-to-end-of-line sequence, so a
    // shorter name leaves no trace of a longer one.
    EXPECT_NE(err.str().find("\rListing   500/500  m500\x1b[K\n"), std::string::npos) << err.str();
    EXPECT_TRUE(err.str().ends_with("\rPictures  500/500  m500\x1b[K\n")) << err.str();
}

class SameSite : public ::testing::Test {
protected:
    // The collection is written into a fresh temporary folder for each test, so no run sees files
    // from another test.
    SameSite() { test::WriteCollection(dir); }

    // A settings store that sends every output below `out`.
    test::MemorySettingsStore SettingsWritingTo(const std::string& out) const {
        test::MemorySettingsStore store;
        // Keys are "SECTION/KEY". Output folders are made here so the run finds them. The listing
        // path only names the site folder, which the HTML entry has already made.
        store.values = {{"PATH/MPD", dir.Path("models")},
                        {"PATH/HTML", dir.MakeDir(out + "/site")},
                        {"PATH/PICTURE", dir.MakeDir(out + "/site/picture")},
                        {"PATH/THUMBNAIL", dir.MakeDir(out + "/site/thumbs")},
                        {"PATH/LISTING", dir.Path(out + "/site")},
                        {"LDVIEW/PATH", "ldview"},
                        {"LDVIEW/PICTURERESOLUTION", "320"},
                        {"LDVIEW/THUMBNAILRESOLUTION", "80"}};
        return store;
    }

    test::TempDir dir;
    // One fake LDView and one fixed date are shared by every run of a test, so runs differ only in
    // their settings and front end.
    test::FakeLdview ldview;
    test::FixedLongDate longDate;
};

// The command line is the window's Create without the window: the same files, byte for byte.
TEST_F(SameSite, ACommandLineRunWritesWhatTheWindowWrites) {
    // The window's run writes below "window", and the console run below "console", so the two
    // results sit side by side.
    test::MemorySettingsStore windowSettings = SettingsWritingTo("window");
    test::RecordingMessages messages;
    modKestrum state;
    frmMain window(state, windowSettings, RunServices{ldview, longDate, messages, dir.Path("window.log")});
    // Main sets up the window from the state and settings before its controls are clicked.
    Main(state, windowSettings, window);
    // Clicks each of the four option boxes, so the window run covers the listing, the index, the
    // model pages and the pictures, as the console run's four true options do.
    for (const char* box : {"ChkLISTING", "ChkINDEX", "ChkMODELPAGE", "chkPICTURE"})
        QTest::mouseClick(window.findChild<QCheckBox*>(box), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>("CmdCreate"), Qt::LeftButton);

    test::MemorySettingsStore consoleSettings = SettingsWritingTo("console");
    std::ostringstream out, err;
    TerminalProgress progress(err, false);
    TerminalMessages terminal(out, err, false, progress);
    const RunOptions everything{true, true, true, true};
    RunServices services(ldview, longDate, terminal, dir.Path("console.log"));
    // Default choices, the same ones the window's Create uses.
    EXPECT_EQ(CreateWithoutWindow(everything, RunChoices{}, consoleSettings, progress, services),
              RunOutcome::Completed);

    const auto windowFiles = test::PublishedFilesBelow(dir.Path("window")),
               consoleFiles = test::PublishedFilesBelow(dir.Path("console"));
    // The two file lists are compared whole, so both runs must publish the same files with the
    // same content.
    EXPECT_EQ(windowFiles.size(), 24u) << "19 pages, pictures and the listing, the start page, 4 model files";
    EXPECT_EQ(consoleFiles, windowFiles);
    // The closing message reports the four models. err stays empty because the progress line was
    // built with false and nothing failed.
    EXPECT_EQ(out.str(), "The OMR is refreshed.\n4 files have been processed.\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(consoleSettings.writes.empty()) << "a command-line run never writes the settings";
}

// The window, the command line and the window again, each a program start of its own, on one
// site: each run continues the history the one before left in the site.
TEST_F(SameSite, WindowCommandLineAndWindowAgainContinueOneHistory) {
    test::MemorySettingsStore settings = SettingsWritingTo("shared");
    // Pictures and the index only; the history page the check reads is written under this option
    // set.
    const RunOptions pictures{.Pictures = true, .Index = true};
    // Counts the history rows by counting each row's opening markup, restarting each search one
    // character past the last hit.
    const auto historyRows = [&] {
        const std::string page = test::ReadFile(dir.Path("shared/site/history.htm"));
        std::size_t rows = 0;
        for (std::size_t at = page.find("<tr><td style=\"vertical-align: middle;\">"); at != std::string::npos;
             at = page.find("<tr><td style=\"vertical-align: middle;\">", at + 1))
            ++rows;
        return rows;
    };
    // Each run finds the models changed since the one before.
    const auto changeModels = [&](std::int64_t time) {
        // Gives every model the same modification time in seconds since the epoch; a later time
        // makes each model count as changed since the run before.
        for (const std::string& model : test::FileNamesIn(dir.Path("models")))
            test::SetModified(dir.Path("models/" + model), time);
    };
    // Each window run builds fresh state from the settings, like a new program start; only the
    // site folders and the settings store carry over.
    const auto windowRun = [&] {
        test::RecordingMessages messages;
        modKestrum state;
        SetUpRunState(state, settings);
        test::RecordingHost bars;
        RunServices services{ldview, longDate, messages, dir.Path("window.log")};
        EXPECT_EQ(CreateRun(state, pictures, RunChoices{}, bars, services), RunOutcome::Completed);
    };

    changeModels(1'600'000'000);
    windowRun();
    // Four models, each found changed, give four rows.
    EXPECT_EQ(historyRows(), 4u);

    changeModels(1'700'000'000);
    std::ostringstream out, err;
    TerminalProgress progress(err, false);
    TerminalMessages terminal(out, err, false, progress);
    RunServices services(ldview, longDate, terminal, dir.Path("console.log"));
    EXPECT_EQ(CreateWithoutWindow(pictures, RunChoices{}, settings, progress, services), RunOutcome::Completed);
    // The console run adds four more rows to the four already in the page.
    EXPECT_EQ(historyRows(), 8u);
    EXPECT_EQ(err.str(), "");

    // The picture folder is emptied and made again before the third run.
    std::filesystem::remove_all(dir.Path("shared/site/picture"));
    dir.MakeDir("shared/site/picture");
    windowRun();
    EXPECT_EQ(historyRows(), 12u) << "a window opened anew continues the list";
}

}  // namespace
}  // namespace kestrum

int main(int argc, char** argv) {
    // QApplication is built before the tests so they can create widgets, and it takes Qt's own
    // options from the arguments before gtest parses the rest.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
