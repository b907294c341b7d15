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
#include "platform/SiteState.h"
#include "platform/UserAccount.h"
#include "render/RenderPictures.h"
#include "run/ChangeHistory.h"
#include "run/ClosingMessage.h"
#include "run/LdviewLog.h"
#include "run/RunFolders.h"
#include "run/SiteMemory.h"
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

// A folder that is not there is named as such, before anything is read or
// written: the file the run would have written there is not to blame.
bool FoldersExist(modKestrum& state, const Settings& settings, MessageBoxes& messages) {
    const std::string missing = MissingFolder(settings, state.runOptions);
    if (missing.empty()) return true;
    state.ModelList.clear();  // a run that goes no further keeps no models of an earlier scan
    state.ModelCount = 0;
    messages.Show(RunTitle(state), "The folder " + missing + " does not exist.", MessageIcon::Stop);
    return false;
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
    SiteMemory* memory;             // none without an HTML folder: then the change list lasts as long as the program
    std::optional<LdviewLog>& log;  // opened when there is something to write
    SiteContext site;
};

// The log of this run: in the site's state folder, so two sites never share
// one. Opened afresh the first time it is wanted; one that cannot be written
// is said once. None in a dry run, which leaves the last run's log as it is.
std::ostream* OpenLog(const Run& run) {
    if (run.files.DryRun()) return nullptr;
    if (!run.log) {
        const std::string path = run.settings.HtmlPath.empty() ? run.services.ldviewLogPath
                                                               : SiteStatePath(run.settings.HtmlPath, "ldview.log");
        run.log.emplace(path);
        if (!run.log->Failure().empty())
            run.services.messages.Show(RunTitle(run.state),
                                       "LDView's output cannot be kept.\n\n" + path + "\n" + run.log->Failure(),
                                       MessageIcon::Warning);
    }
    return &run.log->Stream();
}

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
    if (run.memory) run.memory->Builds().KnowModels(state.ModelList);
    state.ModelCount = static_cast<int>(state.ModelList.size());
    if (state.ModelList.empty()) {
        run.services.messages.Show(RunTitle(state),
                                   "No model files (*.mpd) were found in " + run.settings.MpdPath + ".",
                                   MessageIcon::Warning);
        return false;
    }
    return true;
}

// What the earlier runs on this site left: the change list and the build record.
void RecallSite(const Run& run) {
    if (!run.memory) return;
    const std::string note = run.memory->Recall(run.state.ChangeList, run.services.earlierHistoryFolder);
    if (!note.empty())
        if (std::ostream* log = OpenLog(run)) *log << note << std::flush;
}

// The site's memory as it is now, so that what was done is not made again.
void KeepSite(const Run& run) {
    if (run.memory) RunStage("Keeping the history", [&] { run.memory->Save(run.state.ChangeList); });
}

// The history page lives among the pages; without an HTML folder there is no
// site to add it to. It lists the newest changes, as many as are kept.
void WriteHistory(const Run& run) {
    if (run.settings.HtmlPath.empty()) return;
    KeepNewestChanges(run.state.ChangeList);
    RunStage("Writing the history page", [&] { WriteHistoryPage(run.state.ChangeList, run.site); });
    KeepSite(run);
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
    std::ostringstream noLog;
    std::ostream* log = OpenLog(run);
    try {
        PictureOutcome outcome;
        const Settings settings = PictureSettings(run);
        const PictureWork work{settings,
                               run.services.starter,
                               log ? *log : noLog,
                               run.journal,
                               run.host,
                               run.memory ? &run.memory->Builds() : nullptr,
                               [&] {
                                   if (run.memory) run.memory->SaveIfDue(run.state.ChangeList);
                               }};
        RunStage("Rendering the pictures", [&] {
            outcome.report = RenderPictures(run.state.ModelList, run.choices, work, run.state.ChangeList);
        });
        outcome.logPlace = run.log ? run.log->Place() : "";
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

// The folders written to: the output folders and the site's state folder.
std::vector<std::string> StateAndOutputFolders(const Run& run) {
    std::vector<std::string> folders = OutputFolders(run.settings, run.state.runOptions);
    if (run.memory) folders.push_back(JoinPath(run.settings.HtmlPath, kSiteStateFolder));
    return folders;
}

PictureOutcome RunStages(const Run& run) {
    const modKestrum& state = run.state;
    RunHost& host = run.host;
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
        if (run.memory) RunStage("Keeping the history", [&] { run.memory->Checkpoint(state.ChangeList); });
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
        for (const std::string& folder : StateAndOutputFolders(run)) run.files.Flush(folder);
    });
    return pictures;
}

// Scans and runs the stages, then closes with the message; a stop or a failure
// keeps what the site's memory learnt until then.
RunOutcome ScanAndRunStages(const Run& run) {
    try {
        for (const std::string& folder : StateAndOutputFolders(run)) run.files.RemoveLeftovers(folder);
        RecallSite(run);
        if (!ScanModelFolder(run)) return RunOutcome::Refused;
        const PictureOutcome pictures = RunStages(run);
        const modKestrum& state = run.state;
        run.services.messages.ShowClosingMessage(
            RunTitle(state),
            ClosingText({state.ModelCount, state.PassedOverModels, state.UnreadLdrFiles, pictures.report.failedModels,
                         pictures.report.incompleteModels, pictures.logPlace}));
        return pictures.report.failedModels.empty() ? RunOutcome::Completed : RunOutcome::PicturesFailed;
    } catch (...) {
        // The models rendered before the stop are in the change list; the next run's history shows them.
        try {
            if (run.memory) run.memory->Save(run.state.ChangeList);
        } catch (const RunError&) {
        }
        throw;
    }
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
        RunStage("Locking the output folders",
                 [&] { LockOutputFolders(locks, settings, state.runOptions, choices.dryRun); });
        RunJournal silent;
        RunJournal& journal = services.journal ? *services.journal : silent;
        OutputFiles files(journal, choices);
        std::optional<SiteMemory> memory;
        if (!settings.HtmlPath.empty()) memory.emplace(settings.HtmlPath, files, services.messages, RunTitle(state));
        std::optional<LdviewLog> log;
        const Run run{state,
                      settings,
                      choices,
                      host,
                      services,
                      journal,
                      files,
                      memory ? &*memory : nullptr,
                      log,
                      {settings.HtmlPath, state.VersionText, SiteOwner(settings), services.longDate, files,
                       memory ? &memory->Builds() : nullptr}};
        outcome = ScanAndRunStages(run);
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
