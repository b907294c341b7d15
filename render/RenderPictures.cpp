#include "render/RenderPictures.h"

#include <optional>

#include "catalogue/OutputFreshness.h"
#include "platform/FileSystem.h"
#include "platform/RunError.h"
#include "render/ParallelPictures.h"
#include "render/PngCheck.h"
#include "render/RenderModelPictures.h"

namespace kestrum {

namespace {

// Whether a model must be rendered is decided by the picture its page shows,
// "picture/<model>.png" beside the pages, not by what lies in the folder LDView
// writes to: a picture folder elsewhere means the site has no pictures yet.
std::string SitePicturePath(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(JoinPath(settings.HtmlPath, "picture"), model.strMPDFileName + ".png");
}

// The thumbnail as the site's index pages show it.
std::string SiteThumbnailPath(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(JoinPath(settings.HtmlPath, "thumbs"), model.strMPDFileName + "_th.png");
}

// A file there that is no whole PNG was left by a run that was killed while
// LDView wrote it, or by a disk that filled up.
bool LeftUnfinished(const std::string& path) { return LastModifiedSeconds(path) && !IsCompletePng(path); }

// "NEW" or "UPDATE" when the model's pictures must be rendered, nothing when
// its picture is current. An unfinished picture counts as none; an unfinished
// thumbnail beside a current picture has the model rendered again too.
std::optional<std::string> ChangeStatus(const cls_LDrawModel& model, const Settings& settings, bool renderAll) {
    const std::string picture = SitePicturePath(model, settings);
    const OutputState state = StateOfOutput(picture, model);
    if (state == OutputState::Missing || !IsCompletePng(picture)) return "NEW";
    if (renderAll || state == OutputState::Outdated || LeftUnfinished(SiteThumbnailPath(model, settings)))
        return "UPDATE";
    return std::nullopt;
}

// What LDView needs before it is first started; without it every run would fail alike.
void CheckReadyToRender(const Settings& settings) {
    if (settings.LdviewPath.empty())
        throw ProgramError("", "The LDView program is not set: choose it in Options > LDView Options.");
    RequireWritableFolder(settings.PicturePath);
    RequireWritableFolder(settings.ThumbnailPath);
}

// The models to render, in model order, once LDView is known to be ready.
std::vector<PictureJob> JobsFor(const Models& models, const Settings& settings, bool renderAll) {
    std::vector<PictureJob> jobs;
    for (const ModelPtr& model : models)
        if (std::optional<std::string> status = ChangeStatus(*model, settings, renderAll))
            jobs.push_back({model, std::move(*status)});
    if (!jobs.empty()) CheckReadyToRender(settings);
    return jobs;
}

// One model after the other, each LDView run waited for in this thread: the
// way of the window, which shows one model at a time.
PictureRunReport RenderOneAtATime(const Models& models, const Settings& settings, ProgramStarter& starter,
                                  Changes& changeList, StageHost& host, std::ostream& log,
                                  const PictureChoices& choices, RunJournal& journal) {
    PictureRunReport report;
    long done = 0;
    bool checked = false;
    for (const ModelPtr& model : models) {
        if (const std::optional<std::string> status = ChangeStatus(*model, settings, choices.renderAll)) {
            if (!checked) CheckReadyToRender(settings);
            checked = true;
            if (choices.dryRun)
                journal.ModelToRender(model->strMPDFileName, *status);
            else if (RenderModelPictures(model->strMPDFilePath, settings, starter, log, journal))
                changeList.push_back(cls_Changed{*status, model});
            else
                report.failedModels.push_back(model->strMPDFileName);
        }
        ++done;
        host.Advance(ProgressBar::Pictures, done, static_cast<long>(models.size()), model->strMPDFileName);
        host.ProcessEvents();
    }
    return report;
}

}  // namespace

PictureRunReport RenderPictures(const Models& models, const Settings& settings, ProgramStarter& starter,
                                Changes& changeList, StageHost& host, std::ostream& log, const PictureChoices& choices,
                                RunJournal& journal) {
    if (choices.jobs <= 1 || choices.dryRun)
        return RenderOneAtATime(models, settings, starter, changeList, host, log, choices, journal);
    std::vector<PictureJob> jobs = JobsFor(models, settings, choices.renderAll);
    PictureRunReport report;
    // In model order, as one model after the other would have them; also when the run stops or fails.
    const auto record = [&] {
        for (const PictureJob& job : jobs) {
            if (job.finished && job.rendered) changeList.push_back(cls_Changed{job.status, job.model});
            if (job.finished && !job.rendered) report.failedModels.push_back(job.model->strMPDFileName);
        }
    };
    try {
        RenderInParallel(jobs, static_cast<long>(models.size()), {settings, starter, log, journal, host}, choices.jobs);
    } catch (...) {
        record();
        throw;
    }
    record();
    return report;
}

}  // namespace kestrum
