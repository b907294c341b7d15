#include "run/CreateRun.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ModelScan.h"
#include "listing/Listing.h"
#include "platform/FileSystem.h"
#include "platform/FolderLocks.h"
#include "platform/OutputFiles.h"
#include "platform/RunError.h"
#include "platform/UserAccount.h"
#include "render/RenderPictures.h"
#include "run/ChangeHistory.h"
#include "run/ClosingMessage.h"
#include "run/LdviewLog.h"
#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
#include "site/ModelCopies.h"
#include "site/SitePageNames.h"
#include "site/StartPage.h"
#include "site/YearIndexPage.h"

namespace kestrum {

namespace {

// A stage that could not do its work, and why.
struct StageFailure {
    std::string stage;
    RunError error;
};

template <class Work>
void RunStage(const char* stage, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const RunError& error) {
        throw StageFailure{stage, error};
    }
}

std::string RunTitle(const modKestrum& state) { return "Kestrum " + state.VersionText; }

// Each ticked output needs its folders; the model folder is always needed. A
// switch is set before its own check, so a failed check leaves it set.
bool PathsAreSet(modKestrum& state, const RunOptions& ticked, MessageBoxes& messages) {
    const Settings& s = state.settings;
    const auto refuse = [&](const char* text) {
        messages.Show("Path", text, MessageIcon::Stop);
        return false;
    };
    if (s.MpdPath.empty()) return refuse("Please update path information for MPD files in Option Dialog");
    state.runOptions.Pictures = ticked.Pictures;
    if (ticked.Pictures && (s.ThumbnailPath.empty() || s.PicturePath.empty()))
        return refuse("Please update path information for Pictures in Option Dialog");
    state.runOptions.Index = ticked.Index;
    if (ticked.Index && s.HtmlPath.empty()) return refuse("Please update path information for HTML in Option Dialog");
    state.runOptions.Listing = ticked.Listing;
    if (ticked.Listing && s.ListingPath.empty())
        return refuse("Please update path information for Listing in Option Dialog");
    state.runOptions.ModelPages = ticked.ModelPages;
    if (ticked.ModelPages && s.HtmlPath.empty())
        return refuse("Please update path information for HTML in Option Dialog");
    return true;
}

// The folders this run writes into, each once.
std::vector<std::string> OutputFolders(const Settings& s, const RunOptions& options) {
    std::vector<std::string> folders;
    const auto add = [&](bool used, const std::string& folder) {
        if (used && !folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    add(true, s.HtmlPath);
    add(options.Listing, s.ListingPath);
    add(options.Pictures, s.PicturePath);
    add(options.Pictures, s.ThumbnailPath);
    return folders;
}

// A folder that is not there is named as such, before anything is read or
// written: the file the run would have written there is not to blame.
bool FoldersExist(modKestrum& state, const Settings& settings, MessageBoxes& messages) {
    std::vector<std::string> folders{settings.MpdPath};
    for (const std::string& folder : OutputFolders(settings, state.runOptions)) folders.push_back(folder);
    for (const std::string& folder : folders)
        if (IsMissing(folder)) {
            state.ModelList.clear();  // a run that goes no further keeps no models of an earlier scan
            state.ModelCount = 0;
            messages.Show(RunTitle(state), "The folder " + folder + " does not exist.", MessageIcon::Stop);
            return false;
        }
    return true;
}

// What the stages of one run share.
struct Run {
    modKestrum& state;
    const Settings& settings;  // as the run uses them: see ExpandedSettings
    const RunChoices& choices;
    RunHost& host;
    RunServices& services;
    RunJournal& journal;
    OutputFiles& files;
    SiteContext site;

    // Where this run keeps the site's change list, if it keeps one.
    std::string HistoryFile() const {
        if (services.historyFolder.empty() || settings.HtmlPath.empty()) return {};
        return ChangeHistoryFile(services.historyFolder, settings.HtmlPath);
    }
};

// The keeper the pages name: the one the settings give, else the running user.
std::string SiteOwner(const Settings& settings) { return settings.Owner.empty() ? AccountName() : settings.Owner; }

// The years that file names lack, from the keeper's table of sets. A table
// that cannot be read is named, and the run goes on without it.
SetYears ReadSetYears(const Run& run) {
    if (run.settings.SetsTable.empty()) return {};
    try {
        return ReadSetsTable(run.settings.SetsTable);
    } catch (const FileError& error) {
        run.services.messages.Show(RunTitle(run.state),
                                   "The table of sets cannot be read; the years come from the file names alone.\n\n" +
                                       error.Path() + "\n" + error.Reason(),
                                   MessageIcon::Warning);
        return {};
    }
}

// Fills ModelList, ModelCount, PassedOverModels and UnreadLdrFiles. An empty
// folder ends the run before anything is written: an empty listing or site
// would replace a good one.
bool ScanModelFolder(const Run& run) {
    modKestrum& state = run.state;
    state.ModelList.clear();
    state.ModelCount = 0;
    const SetYears setYears = ReadSetYears(run);
    RunStage("Scanning the model folder", [&] {
        ModelFolder found = ScanModels(run.settings.MpdPath, setYears);
        state.ModelList = std::move(found.models);
        state.UnreadLdrFiles = std::move(found.ldrFiles);
    });
    // "index.mpd" would replace the keeper's own start page, "J1989.mpd" a year page.
    state.PassedOverModels = TakeOutSitePageNames(state.ModelList);
    state.ModelCount = static_cast<int>(state.ModelList.size());
    if (state.ModelList.empty()) {
        run.services.messages.Show(RunTitle(state),
                                   "No model files (*.mpd) were found in " + run.settings.MpdPath + ".",
                                   MessageIcon::Warning);
        return false;
    }
    return true;
}

// The change list of the earlier runs on this site, where runs keep it. One
// that cannot be read is named, and the history starts anew.
void TakeUpKeptHistory(const Run& run) {
    const std::string file = run.HistoryFile();
    if (file.empty()) return;
    try {
        run.state.ChangeList = ReadChangeHistory(file);
    } catch (const FileError& error) {
        run.state.ChangeList.clear();
        run.services.messages.Show(RunTitle(run.state),
                                   "The changes of earlier runs cannot be read; the history starts anew.\n\n" +
                                       error.Path() + "\n" + error.Reason(),
                                   MessageIcon::Warning);
    }
}

// The history page lives among the pages; without an HTML folder there is no site to add it to.
void WriteHistory(const Run& run) {
    if (run.settings.HtmlPath.empty()) return;
    RunStage("Writing the history page", [&] { WriteHistoryPage(run.state.ChangeList, run.site); });
    if (const std::string file = run.HistoryFile(); !file.empty())
        RunStage("Keeping the history", [&] {
            run.files.CreateFolderFor(file);
            run.files.Write(file, ChangeHistoryText(run.state.ChangeList, run.settings.HtmlPath));
        });
}

// The settings as LDView is started with them: an empty LDView setting stands for the default program.
Settings PictureSettings(const Run& run) {
    Settings settings = run.settings;
    if (settings.LdviewPath.empty()) settings.LdviewPath = run.services.defaultLdview;
    return settings;
}

struct PictureOutcome {
    PictureRunReport report;
    std::string logPlace;
};

PictureOutcome RenderTickedPictures(const Run& run) {
    run.host.PrepareBar(ProgressBar::Pictures);
    // A dry run starts no LDView, and leaves the last run's log as it is.
    std::optional<LdviewLog> log;
    std::ostringstream noLog;
    if (!run.files.DryRun()) log.emplace(run.services.ldviewLogPath);
    try {
        PictureOutcome outcome;
        const Settings settings = PictureSettings(run);
        const PictureWork work{settings, run.services.starter, log ? log->Stream() : noLog, run.journal, run.host};
        RunStage("Rendering the pictures", [&] {
            outcome.report = RenderPictures(run.state.ModelList, run.choices, work, run.state.ChangeList);
        });
        outcome.logPlace = log ? log->Place() : "";
        return outcome;
    } catch (const StageFailure&) {
        // The models rendered before LDView failed are still listed. Should the
        // history page fail too, the user hears of LDView, the cause.
        try {
            WriteHistory(run);
        } catch (const StageFailure&) {
        }
        throw;
    }
}

PictureOutcome RunStages(const Run& run) {
    const modKestrum& state = run.state;
    RunHost& host = run.host;
    const std::vector<std::string> folders = OutputFolders(run.settings, state.runOptions);
    for (const std::string& folder : folders) run.files.RemoveLeftovers(folder);
    if (state.runOptions.Listing) {
        host.PrepareBar(ProgressBar::Listing);
        RunStage("Writing the listing",
                 [&] { WriteListing(state.ModelList, run.settings.ListingPath, run.files, host); });
    }
    if (state.runOptions.Index) {
        host.PrepareBar(ProgressBar::Index);
        RunStage("Writing the all-sets index",
                 [&] { WriteAllIndexPage(state.ModelList, "allindex.htm", run.site, host); });
        host.PrepareBar(ProgressBar::Pages);
        RunStage("Writing the year pages",
                 [&] { WriteYearIndexPage(state.ModelList, run.site, state.runOptions.ModelPages, host); });
    }
    // The model pages link a copy of their model file for download.
    if (state.runOptions.ModelPages)
        RunStage("Copying the model files",
                 [&] { CopyModelFiles(state.ModelList, run.settings.MpdPath, run.site, host); });
    PictureOutcome pictures;
    if (state.runOptions.Pictures) pictures = RenderTickedPictures(run);
    WriteHistory(run);
    if (state.runOptions.Index)
        RunStage("Writing the start page", [&] { WriteStartPageIfMissing(state.ModelList, run.site); });
    // "The OMR is refreshed." is to hold after a power cut too.
    RunStage("Writing the files to disk", [&] {
        for (const std::string& folder : folders) run.files.Flush(folder);
    });
    return pictures;
}

}  // namespace

RunOutcome CreateRun(modKestrum& state, const RunOptions& ticked, const RunChoices& choices, RunHost& host,
                     RunServices& services) {
    if (!PathsAreSet(state, ticked, services.messages)) return RunOutcome::Refused;
    const Settings settings = ExpandedSettings(state.settings, HomeFolder());
    if (!FoldersExist(state, settings, services.messages)) return RunOutcome::Refused;
    RunOutcome outcome = RunOutcome::Refused;
    try {
        FolderLocks locks;
        RunStage("Locking the output folders", [&] {
            for (const std::string& folder : OutputFolders(settings, state.runOptions)) locks.Lock(folder);
        });
        RunJournal silent;
        RunJournal& journal = services.journal ? *services.journal : silent;
        OutputFiles files(journal, choices);
        const Run run{state,    settings,
                      choices,  host,
                      services, journal,
                      files,    {settings.HtmlPath, state.VersionText, SiteOwner(settings), services.longDate, files}};
        TakeUpKeptHistory(run);
        if (ScanModelFolder(run)) {
            const PictureOutcome pictures = RunStages(run);
            services.messages.ShowClosingMessage(
                RunTitle(state), ClosingText({state.ModelCount, state.PassedOverModels, state.UnreadLdrFiles,
                                              pictures.report.failedModels, pictures.logPlace}));
            outcome = pictures.report.failedModels.empty() ? RunOutcome::Completed : RunOutcome::PicturesFailed;
        }
    } catch (const StageFailure& failure) {
        services.messages.Show(RunTitle(state), FailureText(failure.stage, failure.error), MessageIcon::Stop);
        outcome = RunOutcome::Failed;
    } catch (const RunStopped&) {
        // Whoever asked for the stop needs no message.
        outcome = RunOutcome::Stopped;
    }
    host.ResetBars();
    return outcome;
}

}  // namespace kestrum
