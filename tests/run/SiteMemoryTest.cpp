#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FolderLocks.h"
#include "platform/RunError.h"
#include "run/ChangeHistory.h"
#include "run/CreateRun.h"
#include "tests/run/RunFakes.h"

namespace kestrum {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

Changes ChangesNamed(const std::vector<std::string>& names) {
    Changes changes;
    for (const std::string& name : names) {
        auto model = std::make_shared<cls_LDrawModel>();
        model->strMPDFileName = name;
        changes.push_back({"NEW", model});
    }
    return changes;
}

std::vector<std::string> Names(const Changes& changes) {
    std::vector<std::string> names;
    for (const cls_Changed& change : changes) names.push_back(change.LDrawModel->strMPDFileName);
    return names;
}

// --- The kept change list ---

TEST(ChangeHistory, KeepsAnyFileNameAndTheNewestThousand) {
    test::TempDir dir;
    const std::string file = dir.Path("history.txt");
    const std::vector<std::string> odd = {"tab\there", "line\nend", "back\\slash", "cr\rlf", "\\t literal", "é 1"};
    std::ofstream(file) << ChangeHistoryText(ChangesNamed(odd), "/srv/site\t2");
    EXPECT_EQ(Names(ReadChangeHistory(file)), odd);

    std::vector<std::string> many;
    for (int i = 0; i < 1500; ++i) many.push_back("model-" + std::to_string(i));
    std::ofstream(file) << ChangeHistoryText(ChangesNamed(many), "/srv/site");
    const Changes kept = ReadChangeHistory(file);
    ASSERT_EQ(kept.size(), kMostChangesKept);
    EXPECT_EQ(kept.front().LDrawModel->strMPDFileName, "model-500");
    EXPECT_EQ(kept.back().LDrawModel->strMPDFileName, "model-1499");
    EXPECT_TRUE(ReadChangeHistory(dir.Path("missing.txt")).empty());
}

// Two million entries cost what a thousand do: only the file's first line and its end are read.
TEST(ChangeHistory, AHugeListIsReadByItsEnd) {
    test::TempDir dir;
    const std::string file = dir.Path("history.txt");
    {
        std::ofstream out(file);
        out << ChangeHistoryText({}, "/srv/site");
        for (int i = 0; i < 2'000'000; ++i) out << "UPDATE\tm" << i << '\n';
    }
    const Changes kept = ReadChangeHistory(file);
    ASSERT_EQ(kept.size(), kMostChangesKept);
    EXPECT_EQ(kept.back().LDrawModel->strMPDFileName, "m1999999");
    EXPECT_EQ(kept.front().strStatus, "UPDATE");
}

// Where earlier versions kept the list: one file for each site, whatever the spelling of its folder.
TEST(ChangeHistory, TheEarlierFileIsOneForTwoSpellingsOfTheSite) {
    test::TempDir dir;
    const std::string site = dir.MakeDir("site");
    EXPECT_EQ(EarlierChangeHistoryFile("/state", site), EarlierChangeHistoryFile("/state", site + "/"));
    EXPECT_NE(EarlierChangeHistoryFile("/state", site), EarlierChangeHistoryFile("/state", dir.MakeDir("other")));
    EXPECT_THAT(EarlierChangeHistoryFile("/state", site), ::testing::StartsWith("/state/history-"));
}

// --- Runs on a site that remembers ---

class KeptSite : public ::testing::Test {
protected:
    KeptSite() {
        test::WriteCollection(dir);
        Point("site");
    }

    // The settings of a site in `folder`, its pictures inside it.
    void Point(const std::string& folder) {
        state.settings.MpdPath = dir.Path("models");
        state.settings.HtmlPath = dir.MakeDir(folder);
        state.settings.PicturePath = dir.MakeDir(folder + "/picture");
        state.settings.ThumbnailPath = dir.MakeDir(folder + "/thumbs");
        state.settings.LdviewPath = "/opt/ldview/ldview";
    }

    // A program start of its own, as a run from the command line or a window opened anew is.
    RunOutcome FreshRun(RunOptions ticked = kPagesAndPictures) {
        const Settings settings = state.settings;
        state = modKestrum{};
        state.settings = settings;
        state.VersionText = "2.00";
        messages.shown.clear();
        return CreateRun(state, ticked, RunChoices{}, host, services);
    }

    std::string Page(const std::string& name) const { return test::ReadFile(dir.Path("site/" + name)); }
    long HistoryRows() const {
        const std::string page = Page("history.htm");
        long rows = 0;
        for (std::size_t at = page.find("<tr><td style=\"vertical-align: middle;\">"); at != std::string::npos;
             at = page.find("<tr><td style=\"vertical-align: middle;\">", at + 1))
            ++rows;
        return rows;
    }

    static constexpr RunOptions kPagesAndPictures{.Pictures = true, .ModelPages = true, .Index = true};
    test::TempDir dir;
    modKestrum state;
    test::RecordingHost host;
    test::RecordingMessages messages;
    test::FakeLdview ldview;
    test::FixedLongDate longDate;
    RunServices services{ldview, longDate, messages, dir.Path("home/.local/state/kestrum/ldview.log")};
};

// Whoever runs it and wherever the site is: the service user without a home,
// another user, a site moved. Each run continues the list of the one before.
TEST_F(KeptSite, EveryRunContinuesTheSitesHistory) {
    const auto changeModels = [&](std::int64_t time) {
        for (const std::string& model : test::FileNamesIn(dir.Path("models")))
            test::SetModified(dir.Path("models/" + model), time);
    };
    struct Step {
        const char* who;
        std::function<void()> before;
    };
    const Step steps[] = {
        {"the keeper", [&] { services.earlierHistoryFolder = dir.Path("keeper/.local/state/kestrum"); }},
        {"a service user without a home", [&] { services.earlierHistoryFolder = "/nonexistent/.local/state/kestrum"; }},
        {"the site moved", [&] {
             fs::rename(dir.Path("site"), dir.Path("moved"));
             Point("moved");
             fs::create_symlink(dir.Path("moved"), dir.Path("site"));
         }}};
    long expectedRows = 0;
    std::int64_t time = 1'600'000'000;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.who);
        step.before();
        changeModels(time += 1000);
        EXPECT_EQ(FreshRun(), RunOutcome::Completed);
        EXPECT_EQ(HistoryRows(), expectedRows += 4);
        EXPECT_TRUE(messages.shown.size() == 1) << messages.shown.front().text;
    }
}

// The list earlier versions kept under $XDG_STATE_HOME is taken over once, and the log says so.
TEST_F(KeptSite, TheListKeptByEarlierVersionsIsTakenOver) {
    services.earlierHistoryFolder = dir.MakeDir("state");
    dir.Write("state/" + fs::path(EarlierChangeHistoryFile(dir.Path("state"), dir.Path("site"))).filename().string(),
              ChangeHistoryText(ChangesNamed({"old-1", "old-2"}), dir.Path("site")));
    test::SetModified(dir.Path("models/Town.mpd"), 1'600'000'000);
    FreshRun();
    EXPECT_EQ(HistoryRows(), 6);
    EXPECT_THAT(test::ReadFile(dir.Path("site/.kestrum/ldview.log")),
                HasSubstr("Took over the list of changes kept in " + dir.Path("state/history-")));
    EXPECT_EQ(Names(ReadChangeHistory(dir.Path("site/.kestrum/history.txt"))).front(), "old-1");
}

// Stopped while rendering: the pictures made before the stop are in the history of the next run.
TEST_F(KeptSite, AStopKeepsTheModelsRenderedBeforeIt) {
    int pumps = 0;
    host.onProcessEvents = [&] {
        if (!host.events.empty() && host.events.back().starts_with("set pictures") && ++pumps == 1) throw RunStopped{};
    };
    EXPECT_EQ(FreshRun(RunOptions{.Pictures = true, .Index = true}), RunOutcome::Stopped);
    host.onProcessEvents = nullptr;
    EXPECT_EQ(Names(ReadChangeHistory(dir.Path("site/.kestrum/history.txt"))), std::vector<std::string>{"6021-1-89"});
    FreshRun(RunOptions{.Index = true});
    EXPECT_EQ(HistoryRows(), 1);
}

// Pages and pictures made from a model file that changed without their time stamps showing it
// heal on the next run: the build record knows what they were made from.
TEST_F(KeptSite, PagesAndPicturesMadeFromAnotherStateOfTheModelFileAreMadeAgain) {
    const std::string town = dir.Path("models/Town.mpd");
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        // Saved after the scan read it and before its page was written; the page is newer.
        {"saved mid-run",
         [&] {
             host.onProcessEvents = [&] {
                 dir.Write("models/Town.mpd", "0 FILE main.ldr\n0 Town Square, saved mid-run\n");
                 test::SetModified(town, now - 60);
                 host.onProcessEvents = nullptr;
             };
             FreshRun();
         }},
        // Copied in with its old time kept: older than page and picture.
        {"cp -p of an older file",
         [&] {
             dir.Write("models/Town.mpd", "0 FILE main.ldr\n0 Town Square, copied in\n");
             test::SetModified(town, now - 86'400 * 30);
         }},
        // Pages and pictures written while the clock ran a day ahead, then the model edited.
        {"outputs dated ahead",
         [&] {
             for (const char* output : {"site/Town.htm", "site/picture/Town.png", "site/thumbs/Town_th.png"})
                 test::SetModified(dir.Path(output), now + 86'400);
             dir.Write("models/Town.mpd", "0 FILE main.ldr\n0 Town Square, edited\n");
             test::SetModified(town, now - 10);
         }},
    };
    for (const std::string& model : test::FileNamesIn(dir.Path("models")))
        test::SetModified(dir.Path("models/" + model), now - 3600);
    FreshRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const std::string title = test::ReadFile(town).substr(std::string("0 FILE main.ldr\n0 ").size());
        const std::size_t ldviewRuns = ldview.programs.size();
        EXPECT_EQ(FreshRun(), RunOutcome::Completed);
        EXPECT_THAT(Page("Town.htm"), HasSubstr(title.substr(0, title.size() - 1)));
        EXPECT_EQ(ldview.programs.size() - ldviewRuns, 2u) << "its picture and thumbnail again";
        EXPECT_EQ(state.ChangeList.back().LDrawModel->strMPDFileName, "Town");
        EXPECT_EQ(FreshRun(), RunOutcome::Completed);
        EXPECT_EQ(ldview.programs.size() - ldviewRuns, 2u) << "and then current";
    }
}

// A state file that is no regular file is named and passed over; a run never waits on a FIFO.
TEST_F(KeptSite, StateFilesThatAreNoRegularFilesAreNamedAndPassedOver) {
    FreshRun();
    struct Case {
        const char* file;
        bool fifo;
        RunOutcome outcome;
        const char* said;
    };
    const Case cases[] = {
        {"history.txt", true, RunOutcome::Completed, "The list of changes of earlier runs cannot be read"},
        {"history.txt", false, RunOutcome::Completed, "The list of changes of earlier runs cannot be read"},
        {"builds.txt", true, RunOutcome::Completed, "The record of what each page and picture was made from"},
        {"ldview.log", true, RunOutcome::Completed, "LDView's output cannot be kept"},
        {"lock", true, RunOutcome::Failed, "Locking the output folders failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.Path("site/.kestrum/") + c.file;
        fs::remove(path);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            fs::create_directory(path);
        fs::remove(dir.Path("site/picture/Town.png"));  // something for LDView to do
        EXPECT_EQ(FreshRun(), c.outcome);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_THAT(messages.shown.front().text, HasSubstr(c.said));
        EXPECT_THAT(messages.shown.front().text, HasSubstr(path));
        EXPECT_FALSE(fs::is_regular_file(path)) << "left as it was";
        fs::remove(path);
    }
}

// Two sites at once: each has its log, naming only its own models.
TEST_F(KeptSite, TwoSitesKeepTwoLogs) {
    FreshRun();
    Point("other");
    FreshRun();
    const std::string first = test::ReadFile(dir.Path("site/.kestrum/ldview.log"));
    const std::string second = test::ReadFile(dir.Path("other/.kestrum/ldview.log"));
    EXPECT_THAT(first, HasSubstr(dir.Path("site/picture/Town.png")));
    EXPECT_EQ(first.find(dir.Path("other/")), std::string::npos);
    EXPECT_EQ(second.find(dir.Path("site/")), std::string::npos);
}

// --- The lock ---

// Only those who may write the site can open its lock; a reader cannot hold a run off.
TEST(SiteLock, OnlyThoseWhoMayWriteTheSiteCanTakeIt) {
    test::TempDir dir;
    const std::string site = dir.MakeDir("site");
    const mode_t umaskBefore = ::umask(002);
    {
        FolderLocks run;
        run.Lock(site, true);
        struct stat info {};
        ASSERT_EQ(::stat(dir.Path("site/.kestrum/lock").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0660u) << "group writers share the site, others cannot open the lock";
        FolderLocks other;
        EXPECT_THROW(other.Lock(site, true), FileError);
    }
    ::umask(umaskBefore);

    FolderLocks dry;
    dry.Lock(dir.MakeDir("never run"), false);
    EXPECT_TRUE(test::FileNamesIn(dir.Path("never run")).empty()) << "a dry run makes nothing";

    if (::geteuid() != 0) GTEST_SKIP() << "trying as another user needs root";
    fs::permissions(site, fs::perms::all);
    const pid_t reader = ::fork();
    if (reader == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
        try {
            FolderLocks locks;
            locks.Lock(site, true);
        } catch (const FileError&) {
            std::_Exit(0);
        }
        std::_Exit(1);
    }
    int status = 0;
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "nobody took the keeper's lock";
    FolderLocks keeper;
    EXPECT_NO_THROW(keeper.Lock(site, true));
}

// A site folder that can be written but not read still gets its lock.
TEST(SiteLock, AFolderThatCannotBeReadIsLockedToo) {
    test::TempDir dir;
    const std::string site = dir.MakeDir("site");
    fs::permissions(site, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                              fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
    FolderLocks run;
    EXPECT_NO_THROW(run.Lock(site, true));
    FolderLocks other;
    EXPECT_THROW(other.Lock(site, true), FileError);
    fs::permissions(site, fs::perms::owner_all);
}

}  // namespace
}  // namespace kestrum
