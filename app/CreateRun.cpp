#include "app/CreateRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ModelScan.h"
#include "catalogue/ModelText.h"
#include "listing/Listing.h"
#include "platform/AtomicWrite.h"
#include "platform/FileSystem.h"
#include "platform/FolderLocks.h"
#include "platform/RunError.h"
#include "render/RenderPictures.h"
#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
#include "site/SitePageNames.h"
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

// Fills ModelList, ModelCount and PassedOverModels. An empty folder ends the
// run before anything is written: an empty listing or site would replace a good one.
bool ScanModelFolder(modKestrum& state, MessageBoxes& messages) {
    state.ModelList.clear();
    state.ModelCount = 0;
    RunStage("Scanning the model folder", [&] { state.ModelList = ScanModels(state.settings.MpdPath); });
    // "index.mpd" would replace the keeper's own start page, "J1989.mpd" a year page.
    state.PassedOverModels = TakeOutSitePageNames(state.ModelList);
    state.ModelCount = static_cast<int>(state.ModelList.size());
    if (state.ModelList.empty()) {
        messages.Show(RunTitle(state), "No model files (*.mpd) were found in " + state.settings.MpdPath + ".",
                      MessageIcon::Warning);
        return false;
    }
    return true;
}

// The history page lives among the pages; without an HTML folder there is no site to add it to.
void WriteHistory(const modKestrum& state, const SiteContext& site) {
    if (state.settings.HtmlPath.empty()) return;
    RunStage("Writing the history page", [&] { WriteHistoryPage(state.ChangeList, site); });
}

// The folders this run writes into, each once.
std::vector<std::string> OutputFolders(const modKestrum& state) {
    const Settings& s = state.settings;
    std::vector<std::string> folders;
    const auto add = [&](bool used, const std::string& folder) {
        if (used && !folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    add(true, s.HtmlPath);
    add(state.runOptions.Listing, s.ListingPath);
    add(state.runOptions.Pictures, s.PicturePath);
    add(state.runOptions.Pictures, s.ThumbnailPath);
    return folders;
}

// LDView's output of this run, headed by each command line. A log that cannot
// be written leaves the run without one; nothing else depends on it.
class LdviewLog {
public:
    explicit LdviewLog(const std::string& path) : path_(path) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        file_.open(path, std::ios::binary | std::ios::trunc);
    }
    std::ostream& Stream() { return file_; }
    // Where to read it, or nothing when it could not be written.
    std::string Place() const { return file_.good() ? path_ : std::string(); }

private:
    std::string path_;
    std::ofstream file_;
};

struct PictureOutcome {
    PictureRunReport report;
    std::string logPlace;
};

PictureOutcome RenderTickedPictures(modKestrum& state, const SiteContext& site, RunWindow& window,
                                    RunServices& services) {
    window.PrepareBar(ProgressBar::Pictures);
    LdviewLog log(services.ldviewLogPath);
    try {
        PictureOutcome outcome;
        RunStage("Rendering the pictures", [&] {
            outcome.report = RenderPictures(state.ModelList, state.settings, services.starter, state.ChangeList, window,
                                            log.Stream());
        });
        outcome.logPlace = log.Place();
        return outcome;
    } catch (const StageFailure&) {
        // The models rendered before LDView failed are still listed. Should the
        // history page fail too, the user hears of LDView, the cause.
        try {
            WriteHistory(state, site);
        } catch (const StageFailure&) {
        }
        throw;
    }
}

PictureOutcome RunStages(modKestrum& state, RunWindow& window, RunServices& services) {
    const SiteContext site{state.settings.HtmlPath, state.VersionText, services.longDate};
    // A run killed halfway through a write leaves its temporary file behind.
    for (const std::string& folder : OutputFolders(state)) RemoveLeftoverTemporaryFiles(folder);
    if (state.runOptions.Listing) {
        window.PrepareBar(ProgressBar::Listing);
        RunStage("Writing the listing", [&] { WriteListing(state.ModelList, state.settings.ListingPath, window); });
    }
    if (state.runOptions.Index) {
        window.PrepareBar(ProgressBar::Index);
        RunStage("Writing the all-sets index",
                 [&] { WriteAllIndexPage(state.ModelList, "allindex.htm", site, window); });
        window.PrepareBar(ProgressBar::Pages);
        RunStage("Writing the year pages",
                 [&] { WriteYearIndexPage(state.ModelList, site, state.runOptions.ModelPages, window); });
    }
    PictureOutcome pictures;
    if (state.runOptions.Pictures) pictures = RenderTickedPictures(state, site, window, services);
    WriteHistory(state, site);
    // "The OMR is refreshed." is to hold after a power cut too.
    RunStage("Writing the files to disk", [&] {
        for (const std::string& folder : OutputFolders(state)) FlushToDisk(folder);
    });
    return pictures;
}

// A line of the closing message names this many models, and counts the rest.
constexpr std::size_t kNamesShown = 5;

// The names in a closing message's line, at most kNamesShown of them; how many more there are.
std::string NameList(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += (i ? ", " : "") + ShownText(names[i]);
    if (names.size() > kNamesShown) text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return text;
}

std::string PassedOverLine(const std::vector<std::string>& keys) {
    if (keys.size() == 1)
        return "\n1 model file was skipped: its page would replace the site's own pages: " + NameList(keys);
    return "\n" + std::to_string(keys.size()) +
           " model files were skipped: their pages would replace the site's own pages: " + NameList(keys);
}

std::string ClosingText(const modKestrum& state, const PictureOutcome& pictures) {
    const std::vector<std::string>& failedModels = pictures.report.failedModels;
    std::string text = "The OMR is refreshed.\n\r" + std::to_string(state.ModelCount) + " files have been processed.";
    if (!state.PassedOverModels.empty()) text += PassedOverLine(state.PassedOverModels);
    if (failedModels.empty()) return text;
    const std::size_t count = failedModels.size();
    text += "\n" + std::to_string(count) + (count == 1 ? " picture" : " pictures") + " could not be rendered: ";
    text += NameList(failedModels);
    if (!pictures.logPlace.empty()) text += "; LDView's output is in " + pictures.logPlace;
    return text;
}

}  // namespace

RunOutcome CreateRun(modKestrum& state, const RunOptions& ticked, RunWindow& window, RunServices& services) {
    if (!PathsAreSet(state, ticked, services.messages)) return RunOutcome::Refused;
    RunOutcome outcome = RunOutcome::Refused;
    try {
        FolderLocks locks;
        RunStage("Locking the output folders", [&] {
            for (const std::string& folder : OutputFolders(state)) locks.Lock(folder);
        });
        if (ScanModelFolder(state, services.messages)) {
            const PictureOutcome pictures = RunStages(state, window, services);
            services.messages.ShowClosingMessage(RunTitle(state), ClosingText(state, pictures));
            outcome = pictures.report.failedModels.empty() ? RunOutcome::Completed : RunOutcome::PicturesFailed;
        }
    } catch (const StageFailure& failure) {
        services.messages.Show(RunTitle(state), FailureText(failure.stage, failure.error), MessageIcon::Stop);
        outcome = RunOutcome::Failed;
    } catch (const RunStopped&) {
        // Whoever asked for the stop needs no message.
        outcome = RunOutcome::Stopped;
    }
    window.ResetBars();
    return outcome;
}

}  // namespace kestrum
