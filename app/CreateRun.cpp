#include "app/CreateRun.h"

#include <string>
#include <utility>

#include "catalogue/ModelScan.h"
#include "listing/Listing.h"
#include "platform/RunError.h"
#include "render/RenderPictures.h"
#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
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
    if (ticked.Index && s.HtmlPath.empty())
        return refuse("Please update path information for HTML in Option Dialog");
    state.runOptions.Listing = ticked.Listing;
    if (ticked.Listing && s.ListingPath.empty())
        return refuse("Please update path information for Listing in Option Dialog");
    state.runOptions.ModelPages = ticked.ModelPages;
    if (ticked.ModelPages && s.HtmlPath.empty())
        return refuse("Please update path information for HTML in Option Dialog");
    return true;
}

// Fills ModelList and ModelCount. An empty folder ends the run before anything
// is written: an empty listing or site would replace a good one.
bool ScanModelFolder(modKestrum& state, MessageBoxes& messages) {
    state.ModelList.clear();
    state.ModelCount = 0;
    RunStage("Scanning the model folder", [&] { state.ModelList = ScanModels(state.settings.MpdPath); });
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

PictureRunReport RenderTickedPictures(modKestrum& state, const SiteContext& site, RunWindow& window,
                                      RunServices& services) {
    window.PrepareBar(ProgressBar::Pictures);
    try {
        PictureRunReport report;
        RunStage("Rendering the pictures", [&] {
            report = RenderPictures(state.ModelList, state.settings, services.starter, state.ChangeList, window);
        });
        return report;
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

PictureRunReport RunStages(modKestrum& state, RunWindow& window, RunServices& services) {
    const SiteContext site{state.settings.HtmlPath, state.VersionText, services.longDate};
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
    PictureRunReport pictures;
    if (state.runOptions.Pictures) pictures = RenderTickedPictures(state, site, window, services);
    WriteHistory(state, site);
    return pictures;
}

std::string ClosingText(int modelCount, const std::vector<std::string>& failedModels) {
    std::string text = "The OMR is refreshed.\n\r" + std::to_string(modelCount) + " files have been processed.";
    if (failedModels.empty()) return text;
    text += "\n" + std::to_string(failedModels.size()) + " pictures could not be rendered: ";
    for (std::size_t i = 0; i < failedModels.size() && i < 5; ++i) text += (i ? ", " : "") + failedModels[i];
    return text;
}

}  // namespace

void CreateRun(modKestrum& state, const RunOptions& ticked, RunWindow& window, RunServices& services) {
    if (!PathsAreSet(state, ticked, services.messages)) return;
    try {
        if (ScanModelFolder(state, services.messages)) {
            const PictureRunReport pictures = RunStages(state, window, services);
            services.messages.Show(RunTitle(state), ClosingText(state.ModelCount, pictures.failedModels),
                                   MessageIcon::None);
        }
    } catch (const StageFailure& failure) {
        services.messages.Show(RunTitle(state), FailureText(failure.stage, failure.error), MessageIcon::Stop);
    } catch (const RunStopped&) {
        // The window is closing; it asked for the stop and needs no message.
    }
    window.ResetBars();
}

}  // namespace kestrum
