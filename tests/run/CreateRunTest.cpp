/*
 * Drives CreateRun end to end against a temporary folder holding a small model collection, with
 * fakes for LDView, the long date, the host window and message boxes. Each test sets the folder
 * settings, ticks some outputs through RunOptions and calls Run, then checks the messages shown,
 * the window events, the files written and the model and change lists left in the state. The
 * fixture's state persists between calls inside one test, so tests that run twice check what the
 * second run does with the first run's results. Messages accumulate in the fake, which is why
 * tests clear it or read only its last entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "catalogue/ModelTitle.h"
#include "platform/FolderLocks.h"
#include "platform/UserAccount.h"
#include "run/CreateRun.h"
#include "site/HtmlText.h"
#include "tests/run/RunFakes.h"

namespace kestrum {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Closing texts of a run over three or four models; the collection written by the fixture holds
// four, and three are left once one file is removed.
const std::string kClosingThree = "The OMR is refreshed.\n\r3 files have been processed.";
const std::string kClosingFour = "The OMR is refreshed.\n\r4 files have been processed.";

class CreateRunTest : public ::testing::Test {
protected:
    // Sets the version that appears in message titles as "Kestrum 2.00" and writes the models and
    // output folders; the folder settings stay empty until SetAllFolders, so a test that skips it
    // meets the path checks.
    CreateRunTest() {
        state.VersionText = "2.00";
        test::WriteCollection(dir);
        dir.MakeDir("site/picture");
        dir.MakeDir("site/thumbs");
        dir.MakeDir("lists");
    }

    // Points every folder setting into the temporary folder; the LDView path is only a name here,
    // and it reappears in the expected command line when the fake cannot start.
    void SetAllFolders() {
        state.settings.MpdPath = dir.Path("models");
        state.settings.HtmlPath = dir.Path("site");
        state.settings.PicturePath = dir.Path("site/picture");
        state.settings.ThumbnailPath = dir.Path("site/thumbs");
        state.settings.ListingPath = dir.Path("lists");
        state.settings.LdviewPath = "/opt/ldview/ldview";
    }

    // Every run shares the fixture's state, choices, window and services, so a second call sees
    // the first call's models, change list and written files.
    RunOutcome Run(RunOptions ticked) { return CreateRun(state, ticked, choices, window, services); }

    // Names are relative to the temporary folder.
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.Path(name)); }

    // Model files last changed long ago, so that pictures rendered now are current.
    void BackdateModels() const {
        // Sets every model file's modification time to one fixed moment in the past, so that
        // pictures rendered afterwards are newer and a later run treats them as current and
        // renders nothing.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path("models")))
            test::SetModified(entry.path().string(), 1'700'000'000);
    }

    test::TempDir dir;
    modKestrum state;
    RunChoices choices;
    test::RecordingHost window;
    test::RecordingMessages messages;
    test::FakeLdview ldview;
    test::FixedLongDate longDate;
    // Declared after the fakes and the folder it refers to, so those members are already
    // constructed when it is initialised with them.
    RunServices services{ldview, longDate, messages, dir.Path("state/ldview.log")};
};

// No output ticked; the run still scans the models and writes the history page.
constexpr RunOptions kNothing{};
// All four outputs ticked.
constexpr RunOptions kEverything{true, true, true, true};

// --- The path checks ---

struct PathCase {
    const char* what;
    RunOptions ticked;
    // Settings fields, as pointers to members, blanked before the run of this case.
    std::vector<std::string Settings::*> emptied;
    const char* message;
};

// Each case restores all folders, blanks its own, and expects exactly one Stop message titled
// "Path". The order of the checks shows where two folders are empty: the model folder is reported
// before HTML even with everything ticked, and the HTML folder before the listing folder.
TEST_F(CreateRunTest, EachTickedOutputNeedsItsFoldersAndTheChecksKeepTheirOrder) {
    const char* mpd = "Please update path information for MPD files in Option Dialog";
    const char* pictures = "Please update path information for Pictures in Option Dialog";
    const char* html = "Please update path information for HTML in Option Dialog";
    const char* listing = "Please update path information for Listing in Option Dialog";
    const PathCase cases[] = {
        {"no model folder, nothing ticked", kNothing, {&Settings::MpdPath}, mpd},
        {"no model folder, all ticked", kEverything, {&Settings::MpdPath, &Settings::HtmlPath}, mpd},
        {"pictures without picture folder", {.Pictures = true}, {&Settings::PicturePath}, pictures},
        {"pictures without thumbnail folder", {.Pictures = true}, {&Settings::ThumbnailPath}, pictures},
        {"index before listing", {.Index = true, .Listing = true}, {&Settings::HtmlPath, &Settings::ListingPath}, html},
        {"listing without its folder", {.Listing = true}, {&Settings::ListingPath}, listing},
        {"model pages without HTML folder", {.ModelPages = true}, {&Settings::HtmlPath}, html},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetAllFolders();
        // Assigns through the pointer to member, blanking that field of the fixture's settings.
        for (auto folder : c.emptied) state.settings.*folder = "";
        // Cleared per case so the count of one below holds for this case alone.
        messages.shown.clear();
        Run(c.ticked);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "Path");
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Stop);
    }
    // Checked after all seven cases: a failed path check ends the run before any stage, scan or
    // history page.
    EXPECT_TRUE(window.events.empty()) << "no stage ran";
    EXPECT_TRUE(state.ModelList.empty()) << "nothing was scanned";
    EXPECT_FALSE(Exists("site/history.htm"));
}

// The index switch is copied from the ticked options before its check, so it is set even though
// that check fails; the listing switch, set beforehand by the test, is not reached and keeps its
// value.
TEST_F(CreateRunTest, ASwitchIsSetBeforeItsCheckAndTheLaterOnesAreLeftAlone) {
    SetAllFolders();
    state.settings.HtmlPath = "";
    state.runOptions.Listing = true;
    Run(RunOptions{.Index = true});
    EXPECT_TRUE(state.runOptions.Index);
    EXPECT_TRUE(state.runOptions.Listing) << "the listing switch comes after the failed index check";
}

// A folder of one space passes the emptiness check and fails later as a folder that does not
// exist, which is why the message shows the space between two others.
TEST_F(CreateRunTest, OnlyEmptinessIsChecked) {
    SetAllFolders();
    state.settings.ListingPath = " ";
    Run(RunOptions{.Listing = true});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The folder   does not exist.");
}

// --- A run that passes its checks ---

TEST_F(CreateRunTest, WithNothingTickedItScansWritesTheHistoryAndCounts) {
    // The fixture's collection gives four models, the first in the list being 6021-1-89.
    SetAllFolders();
    Run(kNothing);
    EXPECT_EQ(state.ModelCount, 4);
    ASSERT_EQ(state.ModelList.size(), 4u);
    EXPECT_EQ(state.ModelList[0]->strMPDFileName, "6021-1-89");
    EXPECT_TRUE(Exists("site/history.htm"));
    EXPECT_FALSE(Exists("lists/MPDListing.csv"));
    EXPECT_FALSE(Exists("site/allindex.htm"));
    EXPECT_TRUE(ldview.programs.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Kestrum 2.00");
    EXPECT_EQ(messages.shown[0].text, "The OMR is refreshed.\n\r4 files have been processed.");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
    // The reset is the only window event: no stage was ticked.
    EXPECT_THAT(window.events, ElementsAre("reset"));
}

// An empty HTML folder is not refused when nothing is ticked; the history page alone is left out
// and the closing message still has no icon.
TEST_F(CreateRunTest, WithoutAnHtmlFolderTheHistoryPageIsSkipped) {
    SetAllFolders();
    state.settings.HtmlPath = "";
    Run(kNothing);
    EXPECT_FALSE(Exists("site/history.htm"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
}

// Cleared first so the events checked are those of this run alone.
TEST_F(CreateRunTest, EveryTickedStageRunsInItsOrderAndTheBarsEndAtZero) {
    SetAllFolders();
    window.events.clear();
    Run(kEverything);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The OMR is refreshed.\n\r4 files have been processed.");
    const std::vector<std::string>& e = window.events;
    // Position of the first matching event, or the event count when none matches.
    const auto at = [&](const std::string& event) { return std::find(e.begin(), e.end(), event) - e.begin(); };
    EXPECT_LT(at("prepare listing"), at("prepare index"));
    EXPECT_LT(at("prepare index"), at("prepare pages"));
    EXPECT_LT(at("prepare pages"), at("prepare pictures"));
    EXPECT_EQ(e.back(), "reset");
    // One listing, the index pages and year pages, a page per model, the history page, and a
    // picture with its thumbnail, checked for one model.
    for (const char* file : {"lists/MPDListing.csv", "site/allindex.htm", "site/yearindex.htm", "site/J100.htm",
                             "site/J1989.htm", "site/J2005.htm", "site/6021-1-89.htm", "site/Town.htm",
                             "site/history.htm", "site/picture/Town.png", "site/thumbs/Town_th.png"})
        EXPECT_TRUE(Exists(file)) << file;
    ASSERT_EQ(state.ChangeList.size(), 4u);
    EXPECT_EQ(state.ChangeList[0].strStatus, "NEW");
    // The change entry holds the same model pointer as the model list, not a copy.
    EXPECT_EQ(state.ChangeList[0].LDrawModel, state.ModelList[0]) << "the entry shares the model";
}

// A model file named like a page of the site would replace that page: the keeper's own start page, an index.
TEST_F(CreateRunTest, ModelFilesNamedLikeTheSitesOwnPagesAreSkippedAndNamed) {
    // The start page exists before the run so the test can show it is not overwritten.
    SetAllFolders();
    const std::string startPage = dir.Write("site/index.htm", "the keeper's own start page");
    // Matching ignores case, as INDEX is skipped beside index; each file carries a set name that
    // must not reach any page or the listing.
    for (const char* name : {"index", "INDEX", "allindex", "yearindex", "history", "J1989"})
        dir.Write("models/" + std::string(name) + ".mpd", "0 FILE main.ldr\n0 Not A Set\n");
    // Skipping reserved names does not fail the run, and the four real models are still processed.
    EXPECT_EQ(Run(kEverything), RunOutcome::Completed);
    // Five names in byte order, capitals first, then a count of the rest: yearindex is the one
    // more.
    EXPECT_EQ(messages.shown.back().text,
              "The OMR is refreshed.\n\r4 files have been processed.\n6 model files were skipped: their pages would "
              "replace the site's own pages: INDEX, J1989, allindex, history, index and 1 more");
    EXPECT_EQ(test::ReadFile(startPage), "the keeper's own start page");
    for (const char* page : {"site/allindex.htm", "site/yearindex.htm", "site/J1989.htm"})
        EXPECT_EQ(test::ReadFile(dir.Path(page)).find("Not A Set"), std::string::npos) << page;
    EXPECT_EQ(test::ReadFile(dir.Path("lists/MPDListing.csv")).find("Not A Set"), std::string::npos);
    EXPECT_FALSE(Exists("site/picture/index.png"));

    // Leaving only index gives the singular wording.
    for (const char* name : {"INDEX", "allindex", "yearindex", "history", "J1989"})
        std::filesystem::remove(dir.Path("models/" + std::string(name) + ".mpd"));
    Run(kNothing);
    EXPECT_EQ(messages.shown.back().text,
              "The OMR is refreshed.\n\r4 files have been processed.\n1 model file was skipped: its page would "
              "replace the site's own pages: index");
}

// .ldr files beside the models are not read; the closing message says so, as it names skipped models.
TEST_F(CreateRunTest, LdrFilesAreNamedInTheClosingMessage) {
    SetAllFolders();
    // The files of one row stay for the next, so the rows count one, five and then seven files.
    // Names appear in byte order, capital E first, at most five of them before "and N more".
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"a"}, "\n1 .ldr file was not read: Kestrum reads .mpd model files: a"},
        {{"a", "b", "c", "d", "E"}, "\n5 .ldr files were not read: Kestrum reads .mpd model files: E, a, b, c, d"},
        {{"a", "b", "c", "d", "E", "f", "g"},
         "\n7 .ldr files were not read: Kestrum reads .mpd model files: E, a, b, c, d and 2 more"},
    };
    for (const auto& [names, line] : rows) {
        for (const std::string& name : names) dir.Write("models/" + name + ".ldr", "0 FILE x.ldr\n");
        EXPECT_EQ(Run(kNothing), RunOutcome::Completed);
        EXPECT_EQ(messages.shown.back().text, "The OMR is refreshed.\n\r4 files have been processed." + line);
    }
}

// The pages name the keeper the settings give, else the account running Kestrum.
TEST_F(CreateRunTest, ThePagesNameTheOwnerOrElseTheAccount) {
    SetAllFolders();
    // The second pass leaves the owner empty, so the pages fall back to the account name, escaped
    // for HTML.
    for (const std::string& owner : {std::string("Verholt"), std::string()}) {
        state.settings.Owner = owner;
        Run(RunOptions{.Index = true});
        const std::string shown = owner.empty() ? HtmlText(AccountName()) : owner;
        EXPECT_THAT(test::ReadFile(dir.Path("site/allindex.htm")), HasSubstr("<title>OMR by " + shown + "</title>"));
        EXPECT_THAT(test::ReadFile(dir.Path("site/J1989.htm")), HasSubstr("copyright by " + shown + ".</br>"));
    }
}

// "~/models" typed in the settings is the running user's home; the settings keep what was typed.
TEST_F(CreateRunTest, FoldersBeginningWithATildeAreInTheHomeFolder) {
    const char* home = std::getenv("HOME");
    // Kept so the real home folder can be put back right after the run.
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", dir.Path().c_str(), 1);
    SetAllFolders();
    state.settings.MpdPath = "~/models";
    state.settings.HtmlPath = "~/site/";
    // A bare tilde is the home folder itself, so the listing lands in the temporary folder's root.
    state.settings.ListingPath = "~";
    EXPECT_EQ(Run(RunOptions{.Index = true, .Listing = true}), RunOutcome::Completed);
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(Exists("site/allindex.htm"));
    EXPECT_TRUE(Exists("MPDListing.csv"));
    // The run expands the tilde for its own use only.
    EXPECT_EQ(state.settings.MpdPath, "~/models");
}

// Real repository files: titles from their names where the header gives a placeholder, years from a table of sets.
TEST_F(CreateRunTest, RealModelFilesGetTitlesAndTheYearsOfTheTableOfSets) {
    const std::string corpus = std::string(KESTRUM_CORPUS_DIR) + "/models";
    // The real model files are optional; without them the test is skipped rather than failed.
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    SetAllFolders();
    state.settings.MpdPath = corpus;
    state.settings.SetsTable = std::string(KESTRUM_SOURCE_DIR) + "/tests/run/data/sets.csv";
    EXPECT_EQ(Run(RunOptions{.Index = true}), RunOutcome::Completed);
    // The number of model files in the corpus.
    EXPECT_EQ(state.ModelCount, 43);

    std::istringstream allIndex(test::ReadFile(dir.Path("site/allindex.htm")));
    // Each line of the index, cut at its carriage return, must not be a placeholder title.
    for (std::string line; std::getline(allIndex, line);)
        EXPECT_FALSE(IsPlaceholderTitle(line.substr(0, line.find('\r')))) << line;
    EXPECT_THAT(test::ReadFile(dir.Path("site/J2007.htm")), HasSubstr("10182 - Cafe Corner"));
    EXPECT_THAT(test::ReadFile(dir.Path("site/J1984.htm")), HasSubstr("6080 - Kings Castle"));
    EXPECT_THAT(test::ReadFile(dir.Path("site/J1999.htm")), HasSubstr("7140-1-X-wingFighter"));
    // The year its file name carries wins; a year outside 1900 to 2099 is none.
    EXPECT_THAT(test::ReadFile(dir.Path("site/J2007.htm")), HasSubstr("4939-07"));
    EXPECT_FALSE(Exists("site/J2000.htm"));
    EXPECT_THAT(test::ReadFile(dir.Path("site/J100.htm")), HasSubstr("21309-1 - NASA Apollo Saturn V"));
    // The corpus also holds six .ldr files, which the run names but does not read.
    EXPECT_THAT(messages.shown.back().text, HasSubstr("\n6 .ldr files were not read"));
}

// Every local link of every page leads somewhere: pages, start page, pictures, thumbnails and model downloads.
TEST_F(CreateRunTest, ASiteWrittenFromRealModelsHasNoBrokenLocalLink) {
    const std::string corpus = std::string(KESTRUM_CORPUS_DIR) + "/models";
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    SetAllFolders();
    state.settings.MpdPath = corpus;
    ASSERT_EQ(Run(kEverything), RunOutcome::Completed);

    // Turns each %xx escape into its byte, so a link to a file whose name has spaces can be looked
    // up on disk.
    const auto decoded = [](const std::string& url) {
        std::string path;
        for (std::size_t i = 0; i < url.size(); ++i)
            if (url[i] == '%' && i + 2 < url.size()) {
                path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                path += url[i];
            }
        return path;
    };
    // Captures the value of every href and src attribute.
    const std::regex link("(href|src)=\"([^\"]*)\"");
    int checked = 0;
    for (const std::string& page : test::FileNamesIn(dir.Path("site"))) {
        if (!page.ends_with(".htm")) continue;
        const std::string text = test::ReadFile(dir.Path("site/" + page));
        for (auto match = std::sregex_iterator(text.begin(), text.end(), link); match != std::sregex_iterator();
             ++match) {
            const std::string url = (*match)[2];
            // Links to other sites and script links are not local files, so they are not checked.
            if (url.find("://") != std::string::npos || url.starts_with("javascript:")) continue;
            EXPECT_TRUE(Exists("site/" + decoded(url))) << page << " links " << url;
            ++checked;
        }
    }
    // More links than five per model in the corpus, proving the pages were actually searched.
    EXPECT_GT(checked, 43 * 5);
}

// One site, one run: a run that finds another writing one of its folders writes nothing at all.
// The site's lock covers the folders inside it; a folder outside has a lock of its own.
TEST_F(CreateRunTest, ARunStopsBeforeWritingWhenAnotherRunHoldsOneOfItsFolders) {
    SetAllFolders();
    // The other run may name a folder otherwise ("site/"); the message names this run's.
    for (const auto& [locked, folder] : {std::pair{"site/", "site"}, {"lists", "lists"}}) {
        SCOPED_TRACE(folder);
        // A lock holder of its own stands for the other run; it lives for one pass of the loop, so
        // its lock ends with it.
        FolderLocks otherRun;
        otherRun.Lock(dir.Path(locked), true);
        messages.shown.clear();
        EXPECT_EQ(Run(kEverything), RunOutcome::Failed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Locking the output folders failed.\n\n" + dir.Path(folder) + "\nanother Kestrum run is writing it");
        // The site keeps only what existed before plus the lock file; no page or picture was
        // written.
        EXPECT_EQ(test::FileNamesIn(dir.Path("site")), (std::vector<std::string>{".kestrum", "picture", "thumbs"}));
        EXPECT_EQ(test::FileNamesIn(dir.Path("site/.kestrum")), std::vector<std::string>{"lock"});
        EXPECT_TRUE(test::PublishedFilesBelow(dir.Path("lists")).empty());
        EXPECT_TRUE(ldview.programs.empty());
    }
    // Both other runs' locks have ended, so a run now completes.
    EXPECT_EQ(Run(kEverything), RunOutcome::Completed) << "the locks end with the run that held them";
}

// After the picture size changed, say: every model again, whatever the dates.
TEST_F(CreateRunTest, RenderAllRendersEveryModelAgain) {
    SetAllFolders();
    // Backdated so that without renderAll the second run would find every picture current.
    BackdateModels();
    Run(RunOptions{.Pictures = true});
    std::filesystem::remove(dir.Path("site/picture/Town.png"));
    choices.renderAll = true;
    Run(RunOptions{.Pictures = true});
    std::vector<std::string> statuses;
    // Entries from index four on belong to the second run. Town is NEW because its picture was
    // removed; the other three are UPDATE though their pictures were current.
    for (std::size_t i = 4; i < state.ChangeList.size(); ++i)
        statuses.push_back(state.ChangeList[i].strStatus + " " + state.ChangeList[i].LDrawModel->strMPDFileName);
    EXPECT_THAT(statuses, ElementsAre("UPDATE 6021-1-89", "UPDATE 6022-1-89", "UPDATE 8860-1-05", "NEW Town"));
}

TEST_F(CreateRunTest, TheSecondRunsHistoryListsTheFirstRunsEntries) {
    SetAllFolders();
    // A fresh picture folder each time, so both runs render every model and each adds four NEW
    // entries.
    state.settings.PicturePath = dir.MakeDir("elsewhere");  // every run renders every model again
    Run(RunOptions{.Pictures = true});
    Run(RunOptions{.Pictures = true});
    ASSERT_EQ(state.ChangeList.size(), 8u);
    const std::string history = test::ReadFile(dir.Path("site/history.htm"));
    std::size_t rows = 0;
    // Counts the NEW rows of the history table; eight means the second page also lists the first
    // run's four entries.
    for (std::size_t at = history.find("<tr><td style=\"vertical-align: middle;\">NEW"); at != std::string::npos;
         at = history.find("<tr><td style=\"vertical-align: middle;\">NEW", at + 1))
        ++rows;
    EXPECT_EQ(rows, 8u);
}

TEST_F(CreateRunTest, ASecondScanThatFindsFewerFilesKeepsOnlyThose) {
    SetAllFolders();
    Run(kNothing);
    std::filesystem::remove(dir.Path("models/Town.mpd"));
    // The second scan replaces the model list instead of adding to it.
    Run(kNothing);
    EXPECT_EQ(state.ModelCount, 3);
    EXPECT_EQ(state.ModelList.size(), 3u);
    EXPECT_EQ(messages.shown.back().text, kClosingThree);
}

// --- Runs that end early ---

TEST_F(CreateRunTest, AFolderWithoutModelsWritesNothing) {
    SetAllFolders();
    // A first run fills the model list, so the empty folder below must clear it.
    Run(kNothing);
    ASSERT_EQ(state.ModelCount, 4);
    state.settings.MpdPath = dir.MakeDir("empty");
    // Removed so that its absence afterwards shows the history page was not written again.
    std::filesystem::remove(dir.Path("site/history.htm"));
    messages.shown.clear();
    Run(kEverything);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Kestrum 2.00");
    // The run ends with an informative message naming the empty folder.
    EXPECT_EQ(messages.shown[0].text, "No model files (*.mpd) were found in " + dir.Path("empty") + ".");
    EXPECT_TRUE(state.ModelList.empty());
    EXPECT_EQ(state.ModelCount, 0);
    EXPECT_FALSE(Exists("site/history.htm"));
    EXPECT_FALSE(Exists("lists/MPDListing.csv"));
    EXPECT_TRUE(ldview.programs.empty());
}

// A folder that is not there is named as such, not the file the run would have written in it.
TEST_F(CreateRunTest, AMissingFolderEndsTheRunNamingIt) {
    // Each of the five folder settings in turn points at a folder that is not there.
    for (std::string Settings::*folder : {&Settings::MpdPath, &Settings::HtmlPath, &Settings::ListingPath,
                                          &Settings::PicturePath, &Settings::ThumbnailPath}) {
        SetAllFolders();
        // A successful run first, so the empty model list below shows earlier models are dropped.
        Run(kNothing);
        state.settings.*folder = dir.Path("gone/site");
        messages.shown.clear();
        // A missing folder refuses the run rather than failing a stage.
        EXPECT_EQ(Run(kEverything), RunOutcome::Refused);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "Kestrum 2.00");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Stop);
        EXPECT_EQ(messages.shown[0].text, "The folder " + dir.Path("gone/site") + " does not exist.");
        EXPECT_TRUE(state.ModelList.empty()) << "no models of an earlier scan are kept";
        EXPECT_EQ(state.ModelCount, 0);
    }
    EXPECT_TRUE(ldview.programs.empty());
}

TEST_F(CreateRunTest, AFailingStageEndsTheRunWithTheFileAndTheReason) {
    SetAllFolders();
    // A folder where the listing file would go makes its write fail, and the message gives the
    // system's reason.
    dir.MakeDir("lists/MPDListing.csv");
    Run(kEverything);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Stop);
    EXPECT_EQ(messages.shown[0].text,
              "Writing the listing failed.\n\n" + dir.Path("lists") + "/MPDListing.csv\nIs a directory");
    // The listing stage comes first, so the failure stops the index and every later stage.
    EXPECT_FALSE(Exists("site/allindex.htm")) << "later stages do not run";
    // The window is reset even after a failure.
    EXPECT_EQ(window.events.back(), "reset");
}

TEST_F(CreateRunTest, AnLdviewThatCannotStartIsReportedAfterTheHistoryIsWritten) {
    SetAllFolders();
    ldview.startable = false;
    // The fake cannot start, so the first model's render fails; the expected message shows the
    // full command line built for it.
    Run(RunOptions{.Pictures = true});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Stop);
    EXPECT_EQ(messages.shown[0].text,
              "Rendering the pictures failed.\n\n/opt/ldview/ldview\nNo such file or directory\n"
              "Command line: /opt/ldview/ldview \"" +
                  dir.Path("models/6021-1-89.mpd") + "\"   -SaveSnapshot=\"" + dir.Path("site/picture") +
                  "/6021-1-89.png\" -PreferenceSet= -SaveActualSize=0 -SaveZoomToFit=1"
                  " -SaveWidth= -SaveHeight= -DefaultZoom=0.95 -DefaultMatrix=0.707107,0,0.707107,0.253404,"
                  "0.93358,-0.253404,-0.660141,0.358368,0.66014");
    // The history page is written despite the failure, but no change is recorded.
    EXPECT_TRUE(Exists("site/history.htm"));
    EXPECT_TRUE(state.ChangeList.empty());
}

// Without LDView or a folder for its pictures every run would fail alike; the user hears why before any.
TEST_F(CreateRunTest, WithoutLdviewOrAPictureFolderNoLdviewRunsAndTheMessageSaysWhy) {
    struct Row {
        std::string Settings::*setting;
        std::string value;
        std::string text;
    };
    // An empty LDView setting, or a picture folder that is a plain file, fails before any render
    // is attempted.
    const Row rows[] = {
        {&Settings::LdviewPath, "",
         "Rendering the pictures failed.\n\nThe LDView program is not set: choose it in Options > LDView Options."},
        {&Settings::PicturePath, dir.Write("site/pictures", ""),
         "Rendering the pictures failed.\n\n" + dir.Path("site/pictures") + "\nNot a directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SetAllFolders();
        state.settings.*row.setting = row.value;
        messages.shown.clear();
        EXPECT_EQ(Run(RunOptions{.Pictures = true}), RunOutcome::Failed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, row.text);
        EXPECT_TRUE(ldview.programs.empty());
    }
}

// LDView leaves out the parts it cannot find and says so; the pictures count, and the closing
// message names them with the log, while a run without any library counts for nothing.
TEST_F(CreateRunTest, PicturesThatLackPartsAreNamedAndThoseWithoutALibraryFail) {
    SetAllFolders();
    // A missing part is only an error for that picture: the run completes and counts it.
    ldview.prints = "Error: Error loading submodel 3001.dat.\nFile: x.mpd\nLine #2: 1 4 0 0 0\n";
    EXPECT_EQ(Run(RunOptions{.Pictures = true}), RunOutcome::Completed);
    EXPECT_EQ(messages.shown.back().text,
              kClosingFour +
                  "\n4 pictures lack parts that the parts library does not hold: 6021-1-89, 6022-1-89, "
                  "8860-1-05, Town; LDView's output is in " +
                  dir.Path("site/.kestrum/ldview.log"));

    // The picture folder is emptied so the check at the end shows no picture of a failed render is
    // kept.
    std::filesystem::remove_all(dir.Path("site/picture"));
    dir.MakeDir("site/picture");
    // A missing parts library fails every picture, and the outcome says pictures failed.
    ldview.prints = "Critical Error: Could not find LDraw directory.\n";
    EXPECT_EQ(Run(RunOptions{.Pictures = true}), RunOutcome::PicturesFailed);
    EXPECT_THAT(messages.shown.back().text, HasSubstr("\n4 pictures could not be rendered: "));
    EXPECT_TRUE(test::FileNamesIn(dir.Path("site/picture")).empty()) << "no black picture kept";
}

// Five failed models are named, the rest counted.
TEST_F(CreateRunTest, PicturesThatCouldNotBeRenderedAreNamedInTheClosingMessage) {
    SetAllFolders();
    // The fake writes no images, so all four renders fail.
    ldview.writesImages = false;
    const std::string closing = "The OMR is refreshed.\n\r";
    const std::string log = "; LDView's output is in " + dir.Path("site/.kestrum/ldview.log");
    EXPECT_EQ(Run(RunOptions{.Pictures = true}), RunOutcome::PicturesFailed);
    EXPECT_EQ(messages.shown.back().text, closing +
                                              "4 files have been processed.\n"
                                              "4 pictures could not be rendered: 6021-1-89, 6022-1-89, "
                                              "8860-1-05, Town" +
                                              log);
    // A failed picture adds no change entry.
    EXPECT_TRUE(state.ChangeList.empty()) << "a failure is not recorded as a change";

    // Three more models make seven failures, more than the five that are named.
    for (const char* name : {"A1", "A2", "A3"}) dir.Write("models/" + std::string(name) + ".mpd", "0 FILE a.ldr\n");
    // Backdated so that the later runs skip pictures that are current.
    BackdateModels();
    Run(RunOptions{.Pictures = true});
    EXPECT_EQ(messages.shown.back().text, closing +
                                              "7 files have been processed.\n"
                                              "7 pictures could not be rendered: 6021-1-89, 6022-1-89, "
                                              "8860-1-05, A1, A2 and 2 more" +
                                              log);

    ldview.writesImages = true;
    // This run writes every picture; removing Town's leaves it as the only one the next run
    // renders, so only Town can fail.
    Run(RunOptions{.Pictures = true});
    std::filesystem::remove(dir.Path("site/picture/Town.png"));
    ldview.writesImages = false;
    Run(RunOptions{.Pictures = true});
    EXPECT_EQ(messages.shown.back().text,
              closing + "7 files have been processed.\n1 picture could not be rendered: Town" + log);
}

// The log holds what LDView printed in the last run only.
TEST_F(CreateRunTest, EachRunWritesTheLdviewLogAfresh) {
    SetAllFolders();
    BackdateModels();
    // The first run renders all four, so the log names their pictures.
    Run(RunOptions{.Pictures = true});
    EXPECT_THAT(test::ReadFile(dir.Path("site/.kestrum/ldview.log")), HasSubstr("6021-1-89.png"));
    // The models are backdated and the pictures current, so the second run renders nothing and
    // leaves the log empty.
    Run(RunOptions{.Pictures = true});
    EXPECT_EQ(test::ReadFile(dir.Path("site/.kestrum/ldview.log")), "") << "the second run rendered nothing";
}

// A run killed in the middle of a write leaves its temporary file; the next run
// removes those whose writer is gone, and nothing else.
TEST_F(CreateRunTest, TemporaryFilesOfKilledRunsAreRemovedFromTheFoldersWritten) {
    SetAllFolders();
    // A writer's process id and a sequence number; this id belongs to no running process, so its
    // file counts as left by a killed run.
    const std::string gone = ".kestrum-2147483646-000007.tmp";  // above any process id the system hands out
    // The parent process is alive while the test runs; its id is padded with zeros to ten digits,
    // so this file names a living writer and must be kept.
    const std::string alive = ".kestrum-" + std::string(10 - std::to_string(::getppid()).size(), '0') +
                              std::to_string(::getppid()) + "-000001.tmp";
    // Each written folder also gets a name without the padded form and a temporary file of another
    // program; neither may be removed.
    for (const std::string folder : {"site/", "lists/"})
        for (const std::string& name : {gone, alive, std::string(".kestrum-12-3.tmp"), std::string("notes.tmp")})
            dir.Write(folder + name, "half");
    // The model folder is only read, so a dead writer's file there must survive.
    dir.Write("models/" + gone, "half");

    Run(RunOptions{.Index = true, .Listing = true});

    for (const std::string folder : {"site/", "lists/"}) {
        EXPECT_FALSE(Exists(folder + gone)) << folder;
        for (const std::string& kept : {alive, std::string(".kestrum-12-3.tmp"), std::string("notes.tmp")})
            EXPECT_TRUE(Exists(folder + kept)) << folder << kept;
    }
    EXPECT_TRUE(Exists("models/" + gone)) << "the model folder is not written";
}

TEST_F(CreateRunTest, AStopRequestedBetweenStepsEndsTheRunQuietly) {
    SetAllFolders();
    // A stop request arriving when the window processes events ends the run without any message.
    window.onProcessEvents = [] { throw RunStopped{}; };
    Run(kEverything);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.events.back(), "reset");
    // The run stopped before the history page, yet the window was still reset.
    EXPECT_FALSE(Exists("site/history.htm"));
}

}  // namespace
}  // namespace kestrum
