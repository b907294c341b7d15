/*
 * Runs the kestrum binary from KESTRUM_BIN_DIR as a child process under a fixture. The fixture
 * gives each test a temporary folder holding a model collection, a site folder, settings files and
 * a user settings file that must come through unchanged. Start builds the child's environment: no
 * display, XDG folders inside the temporary folder and the fake renderer's mode. Finish waits,
 * kills on timeout and gathers the status and both outputs into an Ending, and Run joins the two.
 * The tests check exit statuses and exact messages, signal handling, locking between overlapping
 * runs, parallel rendering, dry runs and render timeouts.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "render/ImageSizes.h"
#include "render/PngCheck.h"
#include "tests/run/RunFakes.h"
#include "tests/support/Processes.h"

namespace kestrum::test {
namespace {

namespace fs = std::filesystem;

// What Finish gathers from one child: its exit code when it exited by itself, and all it wrote to
// standard output and standard error.
struct Ending {
    int status = -1;  // -1: killed, or did not end in time
    std::string out, err;
};

// Kestrum as cron would start it: no display, its own settings and state
// folders, standard error not a terminal.
class Program : public ::testing::Test {
protected:
    // Every test starts from the same tree: the collection WriteCollection writes, empty picture
    // and thumbnail folders, a user settings file, and site.ini naming FAKE_LDVIEW as the
    // renderer.
    Program() {
        WriteCollection(dir);
        dir.MakeDir("site/picture");
        dir.MakeDir("site/thumbs");
        dir.Write("config/KESTRUM/KESTRUM.ini", "[PATH]\nMPD=/the/user/s/own\n");
        // Backdated an hour so the destructor can tell a write by the program from the test's own,
        // since any write would bring the time stamp to now.
        fs::last_write_time(dir.Path("config/KESTRUM/KESTRUM.ini"),
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
        // Kept so the destructor can compare the contents byte for byte.
        userSettings_ = ReadFile(dir.Path("config/KESTRUM/KESTRUM.ini"));
        WriteSettings("site.ini", FAKE_LDVIEW);
    }
    // Runs after every test. The user settings under the folder Start gives as XDG_CONFIG_HOME
    // must keep their contents and a time stamp more than thirty minutes old.
    ~Program() override {
        EXPECT_EQ(ReadFile(dir.Path("config/KESTRUM/KESTRUM.ini")), userSettings_) << "the user's settings changed";
        EXPECT_LT(fs::last_write_time(dir.Path("config/KESTRUM/KESTRUM.ini")),
                  fs::file_time_type::clock::now() - std::chrono::minutes(30));
    }

    // Writes a settings file: models folder, site folder with its picture and thumbnail folders,
    // listing folder, renderer path and widths 320 and 80, all inside the temporary folder. For
    // example, WriteSettings("no-models.ini", FAKE_LDVIEW, "site/thumbs") points the models at a
    // folder holding no .mpd file.
    void WriteSettings(const std::string& name, const std::string& ldview, const std::string& models = "models",
                       const std::string& site = "site") const {
        // Made here so that settings naming another site, such as site1 or site4, find their
        // output folders.
        dir.MakeDir(site + "/picture");
        dir.MakeDir(site + "/thumbs");
        dir.Write(name, "[PATH]\nMPD=" + dir.Path(models) + "\nHTML=" + dir.Path(site) +
                            "\nPICTURE=" + dir.Path(site + "/picture") + "\nTHUMBNAIL=" + dir.Path(site + "/thumbs") +
                            "\nLISTING=" + dir.Path(site) + "\n[LDVIEW]\nPATH=" + ldview +
                            "\nPICTURERESOLUTION=320\nTHUMBNAILRESOLUTION=80\n");
        // The test that writes the file, not the program, changed it.
        fs::last_write_time(dir.Path(name), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    // Starts the binary as cron would. It gets the caller's environment less every display
    // variable, settings, state and cache folders inside the temporary folder, and the temporary
    // folder as its working folder.
    void Start(QProcess& process, const QStringList& arguments, const char* platform = nullptr) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these removed the child sees no display; only a platform passed in, such as
        // offscreen, gives it one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        if (platform) environment.insert("QT_QPA_PLATFORM", platform);
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.Path("config")));
        environment.insert("XDG_STATE_HOME", QString::fromStdString(dir.Path("state")));
        environment.insert("XDG_CACHE_HOME", QString::fromStdString(dir.Path("cache")));
        // Inserted after the XDG folders, so a test's entry for one of them wins. The renderer
        // mode, set next, wins over any entry.
        for (const auto& [name, value] : environment_) environment.insert(name, value);
        environment.insert("FAKE_LDVIEW_MODE", QString::fromStdString(ldviewMode_));
        environment.insert("FAKE_LDVIEW_FAIL_WHEN", QString::fromStdString(ldviewModeWhen_));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(dir.Path()));
        // Only when a test sets a limit. setChildProcessModifier runs the lambda in the child
        // before the binary is executed, so the limit binds the program and all it starts, not the
        // test.
        if (openFileLimit_ > 0)
            process.setChildProcessModifier([limit = static_cast<rlim_t>(openFileLimit_)] {
                // Soft and hard limit alike, so the child cannot raise it again.
                const rlimit files{limit, limit};
                ::setrlimit(RLIMIT_NOFILE, &files);
            });
        process.start(KESTRUM_BIN_DIR "/kestrum", arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    // Waits up to `milliseconds`, then kills. The second wait, with Qt's default limit of 30
    // seconds, lets the killed child be reaped before its output is read.
    static Ending Finish(QProcess& process, int milliseconds) {
        if (!process.waitForFinished(milliseconds)) process.kill();
        process.waitForFinished();
        // A kill is a crash exit and reads -1. A status such as 143 therefore means the program
        // caught the signal and exited with 128 plus its number (SIGTERM is 15); had it died of
        // the signal, the status would be -1.
        const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return {status, process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }

    // For runs expected to end by themselves, within 30 seconds.
    Ending Run(const QStringList& arguments) {
        QProcess process;
        Start(process, arguments);
        return Finish(process, 30'000);
    }

    // A shell script standing in for an LDView that never ends; it writes its
    // process id, which names the process group it and its child run in.
    std::string HungLdview() const {
        // The script writes its own process id to ldview.pid, which tests poll for to know the
        // renderer started. It then waits on a 600-second sleep, so it never ends within a test.
        const std::string path =
            dir.Write("hung-ldview", "#!/bin/sh\necho $$ > '" + dir.Path("ldview.pid") + "'\nsleep 600 &\nwait\n");
        // owner_all makes the script executable, so the program can start it as the renderer.
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    // Applied by Start through setrlimit in the child; ManyMoreJobsThanOpenFilesAllowAreCapped
    // sets 120.
    int openFileLimit_ = 0;  // as "ulimit -n" sets it for the program; 0: as it is
    TempDir dir;
    std::string userSettings_;
    // What the fake LDView does, and on which runs: by default it writes no picture of one model.
    std::string ldviewMode_ = "nothing";
    // With these defaults, a --pictures run over site.ini fails to draw 6022-1-89 and ends with
    // status 3, as the first test expects.
    std::string ldviewModeWhen_ = "6022-1-89.png";
    std::map<QString, QString> environment_;  // set for the program besides
};

// Each row runs the program once and checks status, standard output and standard error exactly.
// The statuses here are 0 for success, 3 when a picture could not be rendered, 1 when a run with
// readable settings cannot go on, and 2 for a wrong command line or settings file.
TEST_F(Program, ExitStatusesAndMessagesOfRunsFromTheCommandLine) {
    const std::string site = dir.Path("site.ini");
    // Its models folder is the empty thumbnails folder, for the "No model files" rows.
    WriteSettings("no-models.ini", FAKE_LDVIEW, "site/thumbs");
    // A renderer path but no [PATH] section.
    dir.Write("blank.ini", "[LDVIEW]\nPATH=x\n");
    dir.Write("empty.ini", "");
    ::mkfifo(dir.Path("fifo.ini").c_str(), 0600);  // opening it would wait for a writer for ever
    const std::string log = dir.Path("site/.kestrum/ldview.log");
    struct Row {
        QStringList arguments;
        int status;
        std::string out, err;
    };
    // clang-format off
    const Row rows[] = {
        {{"--version"}, 0, "Kestrum 2.00\n", ""},
        {{"--create", "--listing", "--index", "--model-pages", "--settings", QString::fromStdString(site)}, 0,
         "The OMR is refreshed.\n4 files have been processed.\n", ""},
        {{"--create", "--index", "--quiet", "--settings", QString::fromStdString(site)}, 0, "", ""},
        {{"--create", "--pictures", "--settings", QString::fromStdString(site)}, 3,
         "The OMR is refreshed.\n4 files have been processed.\n1 picture could not be rendered: 6022-1-89; "
         "LDView's output is in " + log + "\n", ""},
        {{"--create", "--settings", dir.Path("blank.ini").c_str()}, 1, "",
         "kestrum: Please update path information for MPD files in Option Dialog\n"},
        {{"--create", "--settings", dir.Path("no-models.ini").c_str()}, 1, "",
         "kestrum: No model files (*.mpd) were found in " + dir.Path("site/thumbs") + ".\n"},
        {{"--create", "--listing", "--settings", dir.Path("no-models.ini").c_str()}, 1, "",
         "kestrum: No model files (*.mpd) were found in " + dir.Path("site/thumbs") + ".\n"},
        {{"--create", "--model-pages"}, 2, "",
         "kestrum: --model-pages needs --index: the model pages are written with the year pages\n"
         "Try 'kestrum --help'.\n"},
        {{"--create", "--craete"}, 2, "", "kestrum: unknown option 'craete'\nTry 'kestrum --help'.\n"},
        {{"--create", "--settings", dir.Path("missing.ini").c_str()}, 2, "",
         "kestrum: " + dir.Path("missing.ini") + ": No such file or directory\n"},
        {{"--create", "--settings", dir.Path("fifo.ini").c_str()}, 2, "",
         "kestrum: " + dir.Path("fifo.ini") + ": not a regular file\n"},
        {{"--create", "--settings", dir.Path("site").c_str()}, 2, "",
         "kestrum: " + dir.Path("site") + ": not a regular file\n"},
        {{"--create", "--settings", dir.Path("empty.ini").c_str()}, 2, "",
         "kestrum: " + dir.Path("empty.ini") + ": holds no Kestrum settings\n"},
        {{"--create", "--settings", dir.Path("models/Town.mpd").c_str()}, 2, "",
         "kestrum: " + dir.Path("models/Town.mpd") + ": holds no Kestrum settings\n"},
        {{}, 2, "",
         "kestrum: cannot open a window: no display. To refresh the site without a window, run: kestrum --create "
         "...; see kestrum --help.\n"},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Names the arguments in any failure message, since all rows share one test.
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        const Ending ending = Run(row.arguments);
        EXPECT_EQ(ending.status, row.status);
        EXPECT_EQ(ending.out, row.out);
        EXPECT_EQ(ending.err, row.err);
    }
    // Counts what the rows left in the site folder, so stray files from any row show here.
    EXPECT_EQ(FileNamesIn(dir.Path("site")).size(), 16u)
        << "pages, start page, listing, picture and model folders, Kestrum's state";
}

TEST_F(Program, AStageThatFailsSaysWhichFileAndWhy) {
    // A folder where the listing file goes makes writing it fail with "Is a directory". The
    // program must report that as stage, path and reason on three lines.
    fs::create_directory(dir.Path("site/MPDListing.csv"));
    const Ending ending = Run({"--create", "--listing", "--settings", dir.Path("site.ini").c_str()});
    EXPECT_EQ(ending.status, 1);
    EXPECT_EQ(ending.err, "kestrum: Writing the listing failed.\nkestrum: " + dir.Path("site/MPDListing.csv") +
                              "\nkestrum: Is a directory\n");
}

// A hung LDView ends with Kestrum, and Kestrum ends within three seconds of the signal.
TEST_F(Program, ASignalDuringAHungLdviewEndsBothAndLeavesNoTemporaryFile) {
    WriteSettings("hung.ini", HungLdview());
    // 143 is 128 plus SIGTERM's 15, and 130 is 128 plus SIGINT's 2; the program must catch each
    // signal and exit with that code.
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(status);
        // Removed so the poll below waits for this round's script, not the last round's file.
        fs::remove(dir.Path("ldview.pid"));
        QProcess process;
        Start(process, {"--create", "--index", "--pictures", "--settings", dir.Path("hung.ini").c_str()});
        // Up to 100 polls of 50 milliseconds, five seconds in all, for the script to write its id.
        for (int wait = 0; wait < 100 && !fs::exists(dir.Path("ldview.pid")); ++wait) QThread::msleep(50);
        ASSERT_TRUE(fs::exists(dir.Path("ldview.pid"))) << "LDView never started";
        // Gives the program a moment after the script writes its id before the signal comes.
        QThread::msleep(100);
        ::kill(static_cast<pid_t>(process.processId()), signal);
        QElapsedTimer clock;
        clock.start();
        // A child still running after 3000 milliseconds is killed and reads -1.
        EXPECT_EQ(Finish(process, 3000).status, status);
        EXPECT_LT(clock.elapsed(), 3000);
        // The script's process id names the group that GroupEnds checks, so the background sleep
        // must be gone too.
        EXPECT_TRUE(GroupEnds(std::stoi(ReadFile(dir.Path("ldview.pid")))));
        // Names starting with ".kestrum-" are what this test counts as leftover temporary files in
        // the site.
        for (const std::string& name : FileNamesIn(dir.Path("site"))) EXPECT_FALSE(name.starts_with(".kestrum-"));
    }
}

// Whether the process has a handler of its own for `signal`, as /proc tells.
bool Catches(qint64 process, int signal) {
    // The SigCgt line of /proc/<pid>/status is a hex mask with bit signal-1 set for each caught
    // signal. For SIGTERM, 15, that is bit 14, value 0x4000.
    std::istringstream status(ReadFile("/proc/" + std::to_string(process) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

TEST_F(Program, TheWindowClosesOnASignal) {
    QProcess process;
    // No arguments opens the window, which needs a platform; offscreen gives one without a
    // display.
    Start(process, {}, "offscreen");
    // The window is up once it takes SIGTERM itself; a slow start (the sanitizers) takes longer.
    for (int wait = 0; wait < 200 && !Catches(process.processId(), SIGTERM); ++wait) QThread::msleep(50);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // The signal is sent whether or not the 200 polls of 50 milliseconds, ten seconds in all, saw
    // the handler.
    EXPECT_EQ(Finish(process, 3000).status, 143);
}

TEST_F(Program, AnLdviewRunPastTheRenderTimeoutIsEndedAndItsModelNotRendered) {
    // One model alone in folder "one", so the hung render is the only one and the message names
    // it.
    dir.Write("one/6021-1-89.mpd", "0 FILE main.ldr\n0 Harbour Crane\n");
    WriteSettings("hung.ini", HungLdview(), "one");
    const Ending ending =
        Run({"--create", "--pictures", "--render-timeout", "1", "--settings", dir.Path("hung.ini").c_str()});
    EXPECT_EQ(ending.status, 3);
    EXPECT_NE(ending.out.find("1 picture could not be rendered: 6021-1-89"), std::string::npos) << ending.out;
    // The script's child sleep must end as well, not just the script.
    EXPECT_TRUE(GroupEnds(std::stoi(ReadFile(dir.Path("ldview.pid")))));
}

// How many lines of `text` start with `prefix`.
std::size_t LinesStartingWith(const std::string& text, const std::string& prefix) {
    // getline also yields a last line that has no newline. An empty prefix counts every line, as
    // the renderer log check below uses.
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) count += line.starts_with(prefix) ? 1 : 0;
    return count;
}

// A nightly run from cron that overlaps another: the later one gives way at once.
TEST_F(Program, ASecondRunOnTheSameSiteStopsAtOnceAndTheFirstRunsAsIfAlone) {
    // Only pictures matching 6021-1-89.png are slow, which keeps the first run busy while the
    // second starts.
    ldviewMode_ = "slow";
    ldviewModeWhen_ = "6021-1-89.png";
    const QStringList arguments{"--create", "--index", "--pictures", "--settings", dir.Path("site.ini").c_str()};
    QProcess first;
    Start(first, arguments);
    // The fake renderer's log appears in the working folder, the temporary folder, once the first
    // run is rendering; the test waits up to five seconds for it.
    for (int wait = 0; wait < 100 && !fs::exists(dir.Path("ldview.log")); ++wait) QThread::msleep(50);
    ASSERT_TRUE(fs::exists(dir.Path("ldview.log"))) << "LDView never started";

    QElapsedTimer clock;
    clock.start();
    // The second run must give up on the site lock within two seconds, write nothing to standard
    // output and end with status 1.
    const Ending second = Run(arguments);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "kestrum: Locking the output folders failed.\nkestrum: " + dir.Path("site") +
                              "\nkestrum: another Kestrum run is writing it\n");

    EXPECT_EQ(Finish(first, 30'000).status, 0);
    // Eight lines in the fake's own log and eight "$ " command lines in the site log: the four
    // models twice each.
    EXPECT_EQ(LinesStartingWith(ReadFile(dir.Path("ldview.log")), ""), 8u) << "LDView ran twice for each model";
    EXPECT_EQ(LinesStartingWith(ReadFile(dir.Path("site/.kestrum/ldview.log")), "$ "), 8u);
    // One NEW history row for each of the four models.
    EXPECT_EQ(
        LinesStartingWith(ReadFile(dir.Path("site/history.htm")), "<tr><td style=\"vertical-align: middle;\">NEW"), 4u);
}

// Standard output closed before the closing message is written, as by "| head -c0".
TEST_F(Program, ARunWhoseOutputIsGoneEndsWithItsOwnStatus) {
    QProcess shell;
    shell.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // bash runs sleep 0.2 | kestrum | true. Since true exits at once, the program's standard
    // output has no reader by the time it writes its closing message. $0 and $1 are the binary and
    // the settings path passed after the script.
    shell.start("bash", {"-c",
                         QString("sleep 0.2 | \"$0\" --create --index --settings \"$1\" | true; "
                                 "echo \"${PIPESTATUS[1]}\""),
                         KESTRUM_BIN_DIR "/kestrum", QString::fromStdString(dir.Path("site.ini"))});
    ASSERT_TRUE(shell.waitForFinished(30'000));
    // PIPESTATUS[1] is the program's own status. 0 means it neither died of SIGPIPE, which bash
    // would show as 141, nor reported a failure.
    EXPECT_EQ(shell.readAllStandardOutput().toStdString(), "0\n");
    EXPECT_TRUE(fs::exists(dir.Path("site/history.htm")));
}

// Installed and started afresh, with no LDView anywhere: the stand-in beside kestrum draws.
TEST_F(Program, AFreshProfileDrawsPicturesWithTheStandInBesideKestrum) {
    const std::string name = "6604-1 - Lighthouse-89";
    // A fresh profile: one example model in its own folder and settings with an empty renderer
    // path.
    fs::create_directory(dir.Path("own"));
    fs::copy_file(KESTRUM_SOURCE_DIR "/examples/collection/" + name + ".mpd", dir.Path("own/" + name + ".mpd"));
    WriteSettings("own.ini", "", "own");
    // System folders only on PATH, so the drawing must come from kestrum-snapshot beside the
    // binary, as the log check below shows.
    environment_["PATH"] = "/usr/bin:/bin";
    const Ending ending = Run({"--create", "--pictures", "--settings", dir.Path("own.ini").c_str()});
    EXPECT_EQ(ending.status, 0) << ending.err;
    // Widths 320 and 80 are the settings' resolutions, and the heights 240 and 60 are three
    // quarters of them.
    EXPECT_TRUE(IsCompletePng(dir.Path("site/picture/" + name + ".png"), PixelSize{320, 240}));
    EXPECT_TRUE(IsCompletePng(dir.Path("site/thumbs/" + name + "_th.png"), PixelSize{80, 60}));
    EXPECT_NE(ReadFile(dir.Path("site/.kestrum/ldview.log")).find("$ " KESTRUM_BIN_DIR "/kestrum-snapshot \""),
              std::string::npos);
}

// A look before the leap: what a run would write and render, and not a byte written; then the
// real run with --verbose, which tells of the same as it goes.
TEST_F(Program, ADryRunListsWhatARunWouldDoAndWritesNothing) {
    // Replaces the default "nothing", so the first full run below must end with status 0 instead
    // of 3.
    ldviewMode_ = "none";
    const QStringList run{
        "--create", "--listing", "--index", "--model-pages", "--pictures", "--settings", dir.Path("site.ini").c_str()};
    // Every model dated 1, so after the full run every output is newer than its model.
    for (const std::string& model : FileNamesIn(dir.Path("models"))) SetModified(dir.Path("models/" + model), 1);
    ASSERT_EQ(Run(run).status, 0);
    // Far later than the first run's outputs, so Town alone is due, as the expected list below
    // shows.
    SetModified(dir.Path("models/Town.mpd"), 4'000'000'000);  // changed since: its page and pictures are due
    // Every file below the temporary folder with its contents; the dry run must leave this map
    // equal.
    const std::map<std::string, std::string> before = FilesBelow(dir.Path());

    // The flag is added to the same arguments, so the dry run and the verbose run differ from the
    // full run only by it.
    const Ending dry = Run(run + QStringList{"--dry-run"});

    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(FilesBelow(dir.Path()), before);
    const std::string site = dir.Path("site/");
    EXPECT_EQ(dry.out, site + "MPDListing.csv\n" + site + "allindex.htm\n" + site + "yearindex.htm\n" + site +
                           "Town.htm\n" + site + "J100.htm\n" + site + "J1989.htm\n" + site + "J2005.htm\n" + site +
                           "mpd/Town.mpd\n" + "render Town (UPDATE)\n" + site + "history.htm\n" + site +
                           ".kestrum/history.txt\n" + site + ".kestrum/builds.txt\n" +
                           "The OMR is refreshed.\n4 files have been processed.\n");

    // The real run, telling as it goes.
    const Ending verbose = Run(run + QStringList{"--verbose"});
    // The verbose run reports each written file and each renderer command on standard error, after
    // "kestrum: ".
    EXPECT_NE(verbose.err.find("kestrum: wrote " + site + "Town.htm\n"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("kestrum: $ " FAKE_LDVIEW " \"" + dir.Path("models/Town.mpd") + "\""),
              std::string::npos);
}

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so a replacement holding `from` is not replaced
    // again. For example, "a" to "aa" in "a" gives "aa" once.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// More jobs than the open-file limit allows: capped, said once, and every picture made.
TEST_F(Program, ManyMoreJobsThanOpenFilesAllowAreCapped) {
    ldviewMode_ = "none";
    // Forty small models on top of the collection's four, so the 44 pictures counted below are one
    // for each model.
    for (int i = 0; i < 40; ++i) dir.Write("models/m" + std::to_string(i) + ".mpd", "0 FILE m.ldr\n0 Model\n");
    // Set in the child by Start. With 120 files open at most, the program must cap the 400 jobs,
    // here at 14, and say so once on standard error.
    openFileLimit_ = 120;
    const Ending ending = Run({"--create", "--pictures", "--jobs", "400", "--settings", dir.Path("site.ini").c_str()});
    EXPECT_EQ(ending.status, 0) << ending.err;
    EXPECT_EQ(ending.err,
              "kestrum: --jobs 400 is more than this machine lets run at once; rendering 14 models at once\n");
    EXPECT_EQ(FileNamesIn(dir.Path("site/picture")).size(), 44u);
}

// Pictures of several models at once make the very site that one after the other makes.
TEST_F(Program, PicturesRenderedInParallelMakeTheSiteThatOneAfterTheOtherMakes) {
    // Four more models, making eight with the collection's four.
    for (const std::string name : {"6031-1-90", "6032-1-91", "6033-1-92", "6034-1-93"})
        dir.Write("models/" + name + ".mpd", "0 FILE main.ldr\n0 Set " + name + "\n");
    // The first model takes longest, so that the parallel run finishes it last.
    ldviewMode_ = "slow";
    // Only renderer runs matching 6021-1-89 are slow.
    ldviewModeWhen_ = "6021-1-89";
    environment_["FAKE_LDVIEW_SLEEP_MS"] = "500";
    std::map<std::string, Ending> endings;
    std::map<std::string, std::string> logs;
    // One run with one job and one with four, each into its own site folder, site1 or site4, under
    // its own settings file.
    for (const std::string jobs : {"1", "4"}) {
        WriteSettings("jobs" + jobs + ".ini", FAKE_LDVIEW, "models", "site" + jobs);
        endings[jobs] = Run({"--create", "--listing", "--index", "--model-pages", "--pictures", "--jobs", jobs.c_str(),
                             "--settings", dir.Path("jobs" + jobs + ".ini").c_str()});
        // The site path becomes "SITE", so the two logs, which name different folders, can be
        // compared.
        logs[jobs] =
            Replaced(ReadFile(dir.Path("site" + jobs + "/.kestrum/ldview.log")), dir.Path("site" + jobs), "SITE");
    }
    EXPECT_EQ(endings["4"].status, endings["1"].status);
    EXPECT_EQ(endings["4"].out, endings["1"].out);
    EXPECT_EQ(PublishedFilesBelow(dir.Path("site4")), PublishedFilesBelow(dir.Path("site1")));
    EXPECT_EQ(PublishedFilesBelow(dir.Path("site1")).size(), 44u)
        << "18 pages, the start page and the listing, 8 pictures, 8 thumbnails, 8 model files";
    // Equal logs mean the parallel run writes each model's commands together and in model order,
    // whatever order the renders end in.
    EXPECT_EQ(logs["4"], logs["1"]) << "each model's runs whole and in model order";
}

// A signal ends every LDView of a parallel run and all they started.
TEST_F(Program, ASignalEndsEveryLdviewOfAParallelRun) {
    // Each script writes a file named by its own process id into pids and starts a sleep that
    // ignores SIGTERM. An ignored signal stays ignored across exec, so that sleep outlives a
    // SIGTERM to its group.
    const std::string ldview = dir.Write("hung-ldview", "#!/bin/sh\necho $$ > '" + dir.MakeDir("pids") +
                                                            "/'$$\n(trap '' TERM; exec sleep 600) &\nwait\n");
    fs::permissions(ldview, fs::perms::owner_all);
    WriteSettings("hung.ini", ldview);
    QProcess process;
    Start(process, {"--create", "--pictures", "--jobs", "4", "--settings", dir.Path("hung.ini").c_str()});
    // Up to five seconds for four scripts running at once, as --jobs 4 allows.
    for (int wait = 0; wait < 100 && FileNamesIn(dir.Path("pids")).size() < 4; ++wait) QThread::msleep(50);
    ASSERT_EQ(FileNamesIn(dir.Path("pids")).size(), 4u) << "four LDViews at once";
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QElapsedTimer clock;
    clock.start();
    // Finish allows 5000 milliseconds, so a slow end shows up in the clock check below rather than
    // as status -1.
    EXPECT_EQ(Finish(process, 5000).status, 143);
    EXPECT_LT(clock.elapsed(), 3000);
    for (const std::string& pid : FileNamesIn(dir.Path("pids"))) EXPECT_TRUE(GroupEnds(std::stoi(pid))) << pid;
    // Still four files, so no renderer was started after the signal.
    EXPECT_EQ(FileNamesIn(dir.Path("pids")).size(), 4u) << "none started after the signal";
}

// While Kestrum is stopped nobody waits for LDView; that time is not LDView's.
TEST_F(Program, AKestrumStoppedLongerThanTheRenderTimeoutDoesNotBlameLdview) {
    dir.Write("one/6021-1-89.mpd", "0 FILE main.ldr\n0 Harbour Crane\n");
    WriteSettings("one.ini", FAKE_LDVIEW, "one");
    ldviewMode_ = "slow";  // a second for each picture
    // ".png" matches every picture, so each one takes a second.
    ldviewModeWhen_ = ".png";
    QProcess process;
    Start(process, {"--create", "--pictures", "--render-timeout", "2", "--settings", dir.Path("one.ini").c_str()});
    // Stopped 300 milliseconds in for three seconds, against a two-second timeout. After SIGCONT
    // the run must still finish the picture and end with status 0.
    QThread::msleep(300);
    ::kill(static_cast<pid_t>(process.processId()), SIGSTOP);
    QThread::msleep(3000);
    ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
    const Ending ending = Finish(process, 10'000);
    EXPECT_EQ(ending.status, 0) << ending.out << ending.err;
    EXPECT_TRUE(fs::exists(dir.Path("site/thumbs/6021-1-89_th.png")));
}

}  // namespace
}  // namespace kestrum::test

int main(int argc, char** argv) {
    // One application object for the whole binary, made before any test starts a QProcess.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
