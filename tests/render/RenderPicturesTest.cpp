#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

#include "catalogue/FileDate.h"
#include "platform/FileSystem.h"
#include "platform/QtProgramStarter.h"
#include "platform/RunError.h"
#include "render/LdviewCommandLine.h"
#include "render/LdviewOutput.h"
#include "render/PngCheck.h"
#include "render/RenderPictures.h"
#include "tests/support/Processes.h"
#include "tests/support/RecordingStageHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyPng.h"

namespace kestrum::test {
namespace {

using ArgumentList = std::vector<std::string>;

void IgnoreOutput(std::string_view) {}

// When the model files were last changed: well in the past, so anything rendered now is newer.
constexpr std::int64_t kModelTime = 1'700'000'000;

// A site with its "picture" and "thumbs" folders and the fake LDView, started
// for real from a folder whose name has blanks. The tests run in their
// temporary folder, where the fake keeps its log and where a shell would
// create the files that hostile names try to make.
class PictureRun : public ::testing::Test {
protected:
    PictureRun() {
        std::filesystem::create_symlink(FAKE_LDVIEW, settings.LdviewPath);
        std::filesystem::current_path(dir.Path());
    }
    ~PictureRun() override {
        std::filesystem::current_path(previousFolder_);
        ::unsetenv("FAKE_LDVIEW_MODE");
        ::unsetenv("FAKE_LDVIEW_FAIL_WHEN");
    }

    // Has the fake LDView misbehave on runs with an argument that contains `when`.
    static void Misbehave(const char* mode, const char* when) {
        ::setenv("FAKE_LDVIEW_MODE", mode, 1);
        ::setenv("FAKE_LDVIEW_FAIL_WHEN", when, 1);
    }

    // A model file as the folder scan records it.
    ModelPtr Model(const std::string& name) const {
        const std::string path = dir.Write("models/" + name + ".mpd", "0 FILE " + name + ".ldr\r\n");
        SetModified(path, kModelTime);
        auto model = std::make_shared<cls_LDrawModel>();
        model->strMPDFileName = name;
        model->strMPDFilePath = path;
        model->strMPDFileDate = FormatFileDate(kModelTime);
        return model;
    }

    // A picture in the site's picture folder, last changed at the given moment.
    void PictureAt(const std::string& name, std::int64_t epochSeconds, long extraNanoseconds = 0) const {
        using namespace std::chrono;
        const sys_time<nanoseconds> moment = sys_seconds(seconds(epochSeconds)) + nanoseconds(extraNanoseconds);
        const std::string path = dir.Write("site/picture/" + name + ".png", TinyPng(320, 240));
        std::filesystem::last_write_time(path, file_clock::from_sys(moment));
    }

    PictureRunReport RenderAll(const Models& models, ProgramStarter* with = nullptr) {
        return RenderPictures(models, choices, {settings, with ? *with : starter, ldviewLog, journal, host}, changes);
    }

    // Each entry of the change list as its model's name and status.
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        for (const cls_Changed& change : changes)
            statuses.push_back(change.LDrawModel->strMPDFileName + " " + change.strStatus);
        return statuses;
    }

    std::vector<ArgumentList> LoggedRuns() const {
        std::vector<ArgumentList> runs;
        std::istringstream log(ReadFile(dir.Path("ldview.log")));
        for (std::string line; std::getline(log, line);) {
            std::istringstream arguments(line);
            runs.emplace_back();
            for (std::string argument; std::getline(arguments, argument, '\0');) runs.back().push_back(argument);
        }
        return runs;
    }

    std::vector<int> Progress() { return host.values[ProgressBar::Pictures]; }

    const std::filesystem::path previousFolder_ = std::filesystem::current_path();
    TempDir dir;
    Settings settings{.MpdPath = "",
                      .HtmlPath = dir.MakeDir("site"),
                      .PicturePath = dir.MakeDir("site/picture"),
                      .ThumbnailPath = dir.MakeDir("site/thumbs"),
                      .ListingPath = "",
                      .LdviewPath = dir.MakeDir("LD View 4") + "/LDView",
                      .PictureSet = "OMR",
                      .ThumbnailSet = "OMRthumb",
                      .PictureResolution = "320",
                      .ThumbnailResolution = "80"};
    Changes changes;
    QtProgramStarter starter;
    RecordingStageHost host;
    std::ostringstream ldviewLog;
    RunChoices choices;
    RunJournal journal;
};

// The tables below hold for one model at a time and for several at once alike.
class PictureRunAtJobs : public PictureRun, public ::testing::WithParamInterface<int> {
protected:
    PictureRunAtJobs() { choices.jobs = GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Jobs, PictureRunAtJobs, ::testing::Values(1, 3),
                         [](const auto& test) { return "Jobs" + std::to_string(test.param); });

TEST_P(PictureRunAtJobs, RendersModelsWhosePictureIsMissingOrNotNewerInModelOrder) {
    const ModelPtr missing = Model("missing"), older = Model("older"), sameSecond = Model("same"),
                   newer = Model("newer");
    PictureAt("older", kModelTime - 3600);
    PictureAt("same", kModelTime, 900'000'000);  // times count in whole seconds
    PictureAt("newer", kModelTime + 1);          // its thumbnail is missing: nothing happens all the same
    auto undated = std::make_shared<cls_LDrawModel>(*Model("undated"));
    undated->strMPDFileDate = "not a date";
    PictureAt("undated", kModelTime + 1);
    // A run killed while LDView wrote left these unfinished.
    const ModelPtr cut = Model("cut"), cutThumbnail = Model("cut-thumbnail");
    PictureAt("cut", kModelTime + 1);
    std::filesystem::resize_file(dir.Path("site/picture/cut.png"), 30);
    PictureAt("cut-thumbnail", kModelTime + 1);
    dir.Write("site/thumbs/cut-thumbnail_th.png", TinyPng(80, 60).substr(0, 30));

    const PictureRunReport report = RenderAll({missing, older, sameSecond, newer, undated, cut, cutThumbnail});

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"missing NEW", "older UPDATE", "same UPDATE", "undated UPDATE",
                                                    "cut NEW", "cut-thumbnail UPDATE"}));
    EXPECT_EQ(LoggedRuns().size(), 12u);
    EXPECT_FALSE(LastModifiedSeconds(settings.ThumbnailPath + "/newer_th.png"));
    EXPECT_TRUE(report.failedModels.empty());
    EXPECT_EQ(Progress(), (std::vector<int>{14, 29, 43, 57, 71, 86, 100}));
    if (choices.jobs == 1) {
        EXPECT_EQ(host.eventPumps, 6) << "once after each model rendered";
    }
}

TEST_P(PictureRunAtJobs, LdviewGetsItsArgumentListUnchangedAndNoShellRunsIt) {
    const std::string name = "it's \"q\"; touch semicolon $(touch dollar) `touch backtick` > out";
    const ModelPtr model = Model(name);

    RenderAll({model});

    EXPECT_EQ(LoggedRuns(), (std::vector<ArgumentList>{PictureCommand(*model, settings).arguments,
                                                       ThumbnailCommand(*model, settings).arguments}));
    for (const char* made : {"semicolon", "dollar", "backtick", "out"})
        EXPECT_FALSE(LastModifiedSeconds(dir.Path(made))) << made;
}

// The picture looked at is the one the pages show, wherever LDView writes; every run's entries are kept.
TEST_P(PictureRunAtJobs, SecondRunRendersNothingOnceThePictureIsBesideThePages) {
    const Models models{Model("a")};
    settings.PicturePath = dir.MakeDir("elsewhere");
    RenderAll(models);
    RenderAll(models);  // the pages still have no picture: rendered again
    settings.PicturePath = dir.Path("site/picture");
    RenderAll(models);
    RenderAll(models);  // now they have one: nothing to do

    EXPECT_EQ(LoggedRuns().size(), 6u);
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "a NEW", "a NEW"}));
}

// A file name with a blank at its start or end: LDView saves under the key, which the pages show.
TEST_P(PictureRunAtJobs, AModelWhoseFileNameHasBlanksAtItsEndsIsRenderedOnceThenCurrent) {
    auto model = std::make_shared<cls_LDrawModel>(*Model("x"));
    model->strMPDFilePath = dir.Write("models/ x .mpd", "0 FILE x.ldr\n");
    SetModified(model->strMPDFilePath, kModelTime);
    RenderAll({model});
    RenderAll({model});
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"x NEW"}));
    EXPECT_TRUE(IsCompletePng(dir.Path("site/picture/x.png")));
    EXPECT_TRUE(IsCompletePng(dir.Path("site/thumbs/x_th.png")));
}

TEST_P(PictureRunAtJobs, LdviewThatCannotStartEndsTheRunNamingLdviewPath) {
    const std::string notAProgram = dir.Write("notes.txt", "plain text");
    for (const std::string& ldview : {std::string(), dir.Path("missing"), notAProgram, dir.Path()}) {
        settings.LdviewPath = ldview;
        try {
            RenderAll({Model("a")});
            ADD_FAILURE() << "no error for \"" << ldview << "\"";
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.Program(), ldview);
            EXPECT_FALSE(error.Reason().empty()) << ldview;
        }
    }
    EXPECT_TRUE(changes.empty());
}

// At several jobs at once, the next models may be at work when LDView goes:
// they end, no more start, and what was rendered is kept.
TEST_P(PictureRunAtJobs, ModelsRenderedBeforeLdviewStoppedStartingStayListed) {
    Misbehave("vanish", "/a_th.png");  // LDView deletes itself once it has written a's thumbnail
    Models models;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) models.push_back(Model(name));

    EXPECT_THROW(RenderAll(models), ProgramError);

    if (choices.jobs == 1) {
        EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW"}));
        EXPECT_EQ(Progress(), (std::vector<int>{11}));
    } else {
        EXPECT_THAT(Statuses(), ::testing::Contains("a NEW"));
        EXPECT_LT(Statuses().size(), models.size());
    }
}

// Without LDView or its folders every run would fail alike, unexplained; a
// run with nothing to render needs neither.
TEST_P(PictureRunAtJobs, BeforeTheFirstLdviewRunItsPathAndFoldersAreChecked) {
    struct Row {
        const char* what;
        std::string Settings::*setting;
        std::string value;
        std::string subject;
        std::string reason;
    };
    const std::string notAFolder = dir.Write("thumbs.txt", "");
    const Row rows[] = {
        {"no LDView", &Settings::LdviewPath, "", "",
         "The LDView program is not set: choose it in Options > LDView Options."},
        {"no picture folder", &Settings::PicturePath, dir.Path("gone"), dir.Path("gone"), "No such file or directory"},
        {"thumbnail folder a file", &Settings::ThumbnailPath, notAFolder, notAFolder, "Not a directory"},
    };
    const Models models{Model("a")};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Settings saved = settings;
        settings.*row.setting = row.value;
        try {
            RenderAll(models);
            ADD_FAILURE() << "no error";
        } catch (const RunError& error) {
            EXPECT_EQ(error.Subject(), row.subject);
            EXPECT_EQ(error.Reason(), row.reason);
        }
        PictureAt("a", kModelTime + 1);
        EXPECT_NO_THROW(RenderAll(models)) << "nothing to render, nothing to check";
        std::filesystem::remove(dir.Path("site/picture/a.png"));
        settings = saved;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("ldview.log"))) << "LDView never ran";
}

TEST_P(PictureRunAtJobs, EachLdviewRunIsLoggedWithItsCommandLineItsOutputAndHowItEnded) {
    Misbehave("exit", "/b.");
    const ModelPtr a = Model("a"), b = Model("b");
    RenderAll({a, b});
    const std::string picture = PictureImagePath(*a, settings);
    const std::string thumbnail = ThumbnailImagePath(*a, settings);
    EXPECT_EQ(ldviewLog.str(), "$ " + CommandText(PictureCommand(*a, settings)) + "\nSaving " + picture + "\n$ " +
                                   CommandText(ThumbnailCommand(*a, settings)) + "\nSaving " + thumbnail + "\n$ " +
                                   CommandText(PictureCommand(*b, settings)) + "\nSaving " +
                                   PictureImagePath(*b, settings) + "\n(LDView ended with exit code 3)\n");
}

// A hung LDView, and whatever it started, ends when asked: politely first,
// killed after the grace time if it does not listen.
TEST_F(PictureRun, AStoppedOrTimedOutLdviewEndsWithEverythingItStarted) {
    const std::string pidFile = dir.Path("ldview.pid");
    // It starts a child of its own and waits; the deaf one does not hear a polite stop.
    const auto hungLdview = [&](const std::string& name, const std::string& trap) {
        const std::string path =
            dir.Write(name, "#!/bin/sh\necho $$ > '" + pidFile + "'\n" + trap + "sleep 600 &\nwait\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    };
    QtProgramStarter another, limited(std::chrono::seconds(1));
    struct Row {
        const char* what;
        QtProgramStarter& starter;
        std::string ldview;
        bool askToStop;
    };
    const Row rows[] = {
        {"stopped, deaf", starter, hungLdview("deaf", "trap '' TERM\n"), true},
        {"stopped, its child deaf", another, hungLdview("deaf-child", "(trap '' TERM; exec sleep 600) &\n"), true},
        {"timed out", limited, hungLdview("hung", ""), false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(pidFile);
        QObject watch;
        if (row.askToStop)
            OnceFileExists(pidFile, watch, [&] { QTimer::singleShot(200, [&] { row.starter.Stop(); }); });
        QElapsedTimer clock;
        clock.start();
        const ProgramRun run = row.starter.Run(row.ldview, {}, IgnoreOutput);
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_TRUE(run.started && run.stopped);
        EXPECT_TRUE(GroupEnds(std::stoi(ReadFile(pidFile)))) << "something of LDView's still runs";
    }
    EXPECT_TRUE(starter.Run(rows[2].ldview, {}, IgnoreOutput).stopped) << "a stopped starter starts nothing more";
}

// Quitting ends every event loop; a program still running then must not be left behind or taken as a success.
TEST_F(PictureRun, StarterStopsTheProgramWhenTheApplicationQuits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTimer::singleShot(100, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
            QElapsedTimer clock;
            clock.start();
            const ProgramRun run = starter.Run("/bin/sleep", {"30"}, IgnoreOutput);
            std::exit(run.started && run.crashed && clock.elapsed() < 10'000 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// How LDView fails on model "b": what it does, on which runs, and how many
// runs there are in all (after a failed picture the thumbnail is not attempted).
struct Failure {
    const char* name;
    const char* mode;
    const char* when;
    std::size_t runs;
    bool hangs = false;  // ended by the time limit
};
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class PictureRunWithFailingLdview : public PictureRun, public ::testing::WithParamInterface<std::tuple<Failure, int>> {
protected:
    PictureRunWithFailingLdview() { choices.jobs = std::get<1>(GetParam()); }
    const Failure& failure = std::get<0>(GetParam());
};

TEST_P(PictureRunWithFailingLdview, ModelIsReportedNotListedAndTheRunGoesOnAndTheNextRunTriesItAgain) {
    Misbehave(failure.mode, failure.when);
    const Models models{Model("a"), Model("b"), Model("c")};
    // Images of b from an earlier run do not count: they must be written by this one.
    PictureAt("b", kModelTime - 60);
    dir.Write("site/thumbs/b_th.png", "PNG");
    QtProgramStarter limited(std::chrono::seconds(1));

    const PictureRunReport report = RenderAll(models, failure.hangs ? &limited : nullptr);

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "c NEW"}));
    EXPECT_EQ(report.failedModels, (std::vector<std::string>{"b"}));
    EXPECT_EQ(LoggedRuns().size(), failure.runs);
    EXPECT_EQ(Progress(), (std::vector<int>{33, 67, 100}));

    // With LDView mended, the next run renders b again, and only b.
    ::unsetenv("FAKE_LDVIEW_MODE");
    changes.clear();
    EXPECT_TRUE(RenderAll(models).failedModels.empty());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].LDrawModel->strMPDFileName, "b");
    EXPECT_TRUE(IsCompletePng(settings.PicturePath + "/b.png", PixelSize{320, 240}));
    EXPECT_TRUE(IsCompletePng(settings.ThumbnailPath + "/b_th.png", PixelSize{80, 60}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PictureRunWithFailingLdview,
    ::testing::Combine(::testing::Values(Failure{"PictureNotWritten", "nothing", "/b.png", 5},
                                         Failure{"ThumbnailNotWritten", "nothing", "/b_th.png", 6},
                                         Failure{"EmptyPicture", "empty", "/b.png", 5},
                                         Failure{"TextForAPicture", "text", "/b.png", 5},
                                         Failure{"CutOffPicture", "cut", "/b.png", 5},
                                         Failure{"CutOffThumbnailThenHung", "cut-hang", "/b_th.png", 6, true},
                                         Failure{"PictureOfTheWrongSize", "small", "/b.png", 5},
                                         Failure{"NonZeroExitCode", "exit", "/b.", 5},
                                         Failure{"Crash", "crash", "/b.", 5},
                                         Failure{"NoPartsLibrary", "nolibrary", "/b.png", 5}),
                       ::testing::Values(1, 3)),
    [](const auto& test) {
        return std::get<0>(test.param).name + std::string("Jobs") + std::to_string(std::get<1>(test.param));
    });

// Parts the library lacks are left out of the picture; the model counts as rendered, once, and is named.
TEST_P(PictureRunAtJobs, APictureThatLacksPartsCountsAndIsNamedOnce) {
    Misbehave("missing", "/b");
    const PictureRunReport report = RenderAll({Model("a"), Model("b"), Model("c")});
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "b NEW", "c NEW"}));
    EXPECT_TRUE(report.failedModels.empty());
    EXPECT_EQ(report.incompleteModels, std::vector<std::string>{"b"});
}

// A child LDView leaves behind is ended once LDView has exited, also one that left LDView's
// process group and session, which a signal to the group no longer reaches.
TEST_P(PictureRunAtJobs, NothingLdviewStartedOutlivesItsRun) {
    for (const std::string mode : {"background", "escape"}) {
        SCOPED_TRACE(mode);
        Misbehave(mode.c_str(), "/a.png");
        changes.clear();
        RenderAll({Model("a"), Model("b")});
        EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "b NEW"}));
        const pid_t child = std::stoi(ReadFile(dir.Path(mode == "escape" ? "escaped.pid" : "background.pid")));
        EXPECT_TRUE(ProcessEnds(child)) << "LDView's child still runs";
        std::filesystem::remove(dir.Path("site/picture/a.png"));
        std::filesystem::remove(dir.Path("site/picture/b.png"));
    }
}

// AddressSanitizer's allocator holds freed memory back for a while, so its builds get a wider bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMostExtraKilobytes = 400 * 1024;
#else
constexpr long kMostExtraKilobytes = 100 * 1024;
#endif

// However much LDView prints, the log keeps a mebibyte of it and the memory stays flat.
TEST_F(PictureRun, AnLdviewThatPrintsWithoutEndCostsNeitherMemoryNorDisk) {
    Misbehave("chatty", "/a.png");
    const auto peakKilobytes = [] {
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    RenderAll({Model("a")});
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW"}));
    EXPECT_LT(ldviewLog.str().size(), LdviewOutput::kLogLimit + 4096);
    const std::size_t printed = (std::size_t{200} << 20) + ("Saving " + settings.PicturePath + "/a.png\n").size();
    EXPECT_NE(ldviewLog.str().find("\n(" + std::to_string(printed - LdviewOutput::kLogLimit) +
                                   " more bytes of LDView's output were left out)\n"),
              std::string::npos);
    EXPECT_LT(peakKilobytes() - before, kMostExtraKilobytes) << "kilobytes resident at the most, more than before";
}

}  // namespace
}  // namespace kestrum::test
