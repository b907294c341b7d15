/*
 * Starts a fake LDView (FAKE_LDVIEW) as a real process through QtProgramStarter, then reads back
 * what it was given from the log it keeps. The log holds one line per run, with arguments
 * separated by NUL bytes. The fixture moves the working folder into the temporary folder, so any
 * file a shell might create from a hostile name would land there, and the tests check that none
 * does. FAKE_LDVIEW_MODE and FAKE_LDVIEW_FAIL_WHEN are set through Misbehave and removed again in
 * the destructor. The tests cover the starter's results, RenderModelPictures for one model, and
 * RenderPictures over several models.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/QtProgramStarter.h"
#include "render/LdviewCommandLine.h"
#include "render/RenderModelPictures.h"
#include "render/RenderPictures.h"
#include "tests/render/PictureRunFixture.h"
#include "tests/support/RecordingStageHost.h"

namespace kestrum::test {
namespace {

using ArgumentList = std::vector<std::string>;

// The fake LDView, started for real: it logs its arguments and writes PNGs.
// The tests run in their temporary folder, where a shell would create the
// files that hostile names try to make.
class LdviewProcess : public PictureRunFixture {
protected:
    // The previous folder is taken in the initializer, before the body changes folder, so the
    // destructor can go back to it.
    LdviewProcess() : previousFolder_(std::filesystem::current_path()) {
        settings.LdviewPath = FAKE_LDVIEW;
        ::setenv("FAKE_LDVIEW_LOG", dir.Path("ldview.log").c_str(), 1);
        std::filesystem::current_path(dir.Path());
    }
    ~LdviewProcess() override {
        std::filesystem::current_path(previousFolder_);
        // Removes all three variables so the next test's fake behaves normally again.
        for (const char* name : {"FAKE_LDVIEW_LOG", "FAKE_LDVIEW_MODE", "FAKE_LDVIEW_FAIL_WHEN"}) ::unsetenv(name);
    }

    // Environment variables reach the fake only through the environment it is started with, so
    // this must be called before the Run it should affect.
    static void Misbehave(const std::string& mode, const std::string& when) {
        ::setenv("FAKE_LDVIEW_MODE", mode.c_str(), 1);
        ::setenv("FAKE_LDVIEW_FAIL_WHEN", when.c_str(), 1);
    }

    // Splitting on NUL keeps arguments that have blanks or quotes, and empty ones, exactly as they
    // were passed.
    std::vector<ArgumentList> LoggedRuns() const {
        std::vector<ArgumentList> runs;
        // With no log file the fake never ran, and the result is an empty list.
        if (!LastModifiedSeconds(dir.Path("ldview.log"))) return runs;
        std::istringstream log(ReadFile(dir.Path("ldview.log")));
        for (std::string line; std::getline(log, line);) {
            ArgumentList run;
            std::istringstream arguments(line);
            for (std::string argument; std::getline(arguments, argument, '\0');) run.push_back(argument);
            runs.push_back(run);
        }
        return runs;
    }

    // A missing or unreadable file gives a null QImage, whose size matches no real width and
    // height.
    static QSize ImageSizeAt(const std::string& path) { return QImage(QString::fromStdString(path)).size(); }

    PictureRunReport RenderAll(const Models& models) {
        return RenderPictures(models, settings, starter, changes, host);
    }

    QtProgramStarter starter;
    RecordingStageHost host;

private:
    std::filesystem::path previousFolder_;
};

TEST_F(LdviewProcess, StarterHandsOverTheArgumentsUnchangedAndRunsNothingElse) {
    // Shell syntax, an empty argument, a double blank and a bare "*" must each arrive as a single
    // argument, with nothing expanded or run.
    const ArgumentList arguments{"it's \"quoted\"; touch semicolon $(touch dollar) `touch backtick` | > out", "",
                        "two  blanks", "*"};
    const ProgramRun run = starter.Run(FAKE_LDVIEW, arguments);

    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(LoggedRuns(), std::vector<ArgumentList>{arguments});
    for (const char* made : {"semicolon", "dollar", "backtick", "out"})
        EXPECT_FALSE(LastModifiedSeconds(dir.Path(made))) << made;
}

TEST_F(LdviewProcess, StarterReportsExitCodeAndCrash) {
    const ArgumentList arguments{"m.mpd", "-SaveSnapshot=" + dir.Path("m.png")};
    Misbehave("exit", "");
    const ProgramRun exited = starter.Run(FAKE_LDVIEW, arguments);
    EXPECT_TRUE(exited.started);
    EXPECT_FALSE(exited.crashed);
    EXPECT_EQ(exited.exitCode, 3);

    Misbehave("crash", "");
    const ProgramRun crashed = starter.Run(FAKE_LDVIEW, arguments);
    EXPECT_TRUE(crashed.started);
    EXPECT_TRUE(crashed.crashed);
    EXPECT_FALSE(crashed.error.empty());
}

TEST_F(LdviewProcess, StarterGivesTheReasonWhenTheProgramCannotStart) {
    const std::string notAProgram = dir.Write("notes.txt", "plain text");
    // An empty path, a missing file, a plain text file and a folder each fail to start and must
    // come with a reason.
    for (const std::string& program : {std::string(), dir.Path("missing"), notAProgram, dir.Path()}) {
        const ProgramRun run = starter.Run(program, {});
        EXPECT_FALSE(run.started) << program;
        EXPECT_FALSE(run.error.empty()) << program;
    }
}

// Quitting ends every event loop; a program still running then must not be left behind or taken as a success.
TEST_F(LdviewProcess, StarterStopsTheProgramWhenTheApplicationQuits) {
    // The threadsafe style starts the test binary afresh for the death test, and main creates the
    // QCoreApplication that the event loop needs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if sleep was started, reported as crashed rather than as a
    // success, and ended well before its 30 seconds.
    EXPECT_EXIT(
        {
            QTimer::singleShot(100, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
            QElapsedTimer clock;
            clock.start();
            const ProgramRun run = starter.Run("/bin/sleep", {"30"});
            std::exit(run.started && run.crashed && clock.elapsed() < 10'000 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LdviewProcess, PictureAndThumbnailAreWrittenAtTheirSizes) {
    const ModelPtr model = Model("10179-1-2007");

    EXPECT_TRUE(RenderModelPictures(model->strMPDFilePath, settings, starter));

    // Exactly two runs, picture then thumbnail, with the argument lists the command line builders
    // produce for the model path.
    EXPECT_EQ(LoggedRuns(), (std::vector<ArgumentList>{PictureArguments(model->strMPDFilePath, settings),
                                              ThumbnailArguments(model->strMPDFilePath, settings)}));
    EXPECT_EQ(ImageSizeAt(PicturePath("10179-1-2007")), QSize(320, 240));
    EXPECT_EQ(ImageSizeAt(ThumbnailPath("10179-1-2007")), QSize(80, 60));
}

TEST_F(LdviewProcess, HostileModelPathReachesLdviewAsOneArgument) {
    // Model creates a file with this name, so the model path itself carries quotes, a semicolon, a
    // command substitution and backticks.
    const std::string name = "it's \"q\"; touch semicolon $(touch dollar) `touch backtick`";
    const ModelPtr model = Model(name);

    EXPECT_TRUE(RenderModelPictures(model->strMPDFilePath, settings, starter));

    const std::vector<ArgumentList> runs = LoggedRuns();
    // ASSERT stops the test here so that runs[0] is never read when fewer runs were logged.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].front(), model->strMPDFilePath);
    EXPECT_EQ(ImageSizeAt(PicturePath(name)), QSize(320, 240));
    for (const char* made : {"semicolon", "dollar", "backtick"})
        EXPECT_FALSE(LastModifiedSeconds(dir.Path(made))) << made;
}

TEST_F(LdviewProcess, LdviewPathWithSpacesIsStartedAsOneProgram) {
    const std::string folder = dir.MakeDir("LD View 4");
    // The symlink puts the fake at a path that contains blanks.
    std::filesystem::create_symlink(FAKE_LDVIEW, folder + "/LDView");
    settings.LdviewPath = folder + "/LDView";

    EXPECT_TRUE(RenderModelPictures(Model("a")->strMPDFilePath, settings, starter));
    EXPECT_EQ(LoggedRuns().size(), 2u);
}

TEST_F(LdviewProcess, SecondRunRendersNothingWhenPicturesGoBesideThePages) {
    const Models models{Model("a"), Model("b"), Model("c")};
    RenderAll(models);
    RenderAll(models);

    // Six runs means the first call ran two for each of the three models and the second ran none,
    // because the new pictures are newer than kModelTime. Progress is still reported on both
    // calls: 1/3 becomes 33 and 2/3 becomes 67.
    EXPECT_EQ(LoggedRuns().size(), 6u);
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "b NEW", "c NEW"}));
    EXPECT_EQ(host.values[ProgressBar::Pictures], (std::vector<int>{33, 67, 100, 33, 67, 100}));
}

TEST_F(LdviewProcess, MissingPictureFolderFailsTheModel) {
    settings.PicturePath = dir.Path("no-such-folder");

    const PictureRunReport report = RenderAll({Model("a")});

    // With no folder to write into, the model gets no change entry and is reported as failed, and
    // no exception ends the run.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(report.failedModels, (std::vector<std::string>{"a"}));
}

TEST_F(LdviewProcess, LdviewThatCannotStartNamesLdviewPath) {
    // Both a missing program and an empty path must throw a FileError that names exactly that
    // path.
    for (const std::string& ldview : {dir.Path("no-ldview-here"), std::string()}) {
        settings.LdviewPath = ldview;
        try {
            RenderAll({Model("a")});
            ADD_FAILURE() << "no error for " << ldview;
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), ldview);
            EXPECT_FALSE(error.Reason().empty());
        }
    }
    EXPECT_TRUE(changes.empty());
}

class LdviewProcessMisbehaving : public LdviewProcess, public ::testing::WithParamInterface<const char*> {};

TEST_P(LdviewProcessMisbehaving, ModelIsListedAsFailedAndTheRunGoesOn) {
    // "/b." occurs in b's model path models/b.mpd and in its picture path b.png, but in no
    // argument of a or c.
    Misbehave(GetParam(), "/b.");
    const PictureRunReport report = RenderAll({Model("a"), Model("b"), Model("c")});

    // b gets no status while a and c are still rendered, so one failing model does not end the
    // run.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "c NEW"}));
    EXPECT_EQ(report.failedModels, (std::vector<std::string>{"b"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, LdviewProcessMisbehaving, ::testing::Values("nothing", "exit", "crash"));

}  // namespace
}  // namespace kestrum::test
