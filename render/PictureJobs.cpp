#include "render/PictureJobs.h"

#include <optional>

#include "catalogue/OutputFreshness.h"
#include "catalogue/SitePictures.h"
#include "platform/FileSystem.h"
#include "platform/RunError.h"
#include "render/PngCheck.h"

namespace kestrum {

namespace {

// Whether a model must be rendered is decided by the picture its page shows,
// beside the pages, not by what lies in the folder LDView writes to: a picture
// folder elsewhere means the site has no pictures yet.
std::string SitePicturePath(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(settings.HtmlPath, PictureAddress(model.strMPDFileName));
}

// The thumbnail as the site's index pages show it.
std::string SiteThumbnailPath(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(settings.HtmlPath, ThumbnailAddress(model.strMPDFileName));
}

// A file there that is no whole PNG was left by a run that was killed while
// LDView wrote it, or by a disk that filled up.
bool LeftUnfinished(const std::string& path) { return LastModifiedSeconds(path) && !IsCompletePng(path); }

// "NEW" or "UPDATE" when the model's pictures must be rendered, nothing when
// its picture is current. An unfinished picture counts as none; an unfinished
// thumbnail beside a current picture has the model rendered again too.
std::optional<std::string> ChangeStatus(const cls_LDrawModel& model, const Settings& settings, bool renderAll,
                                        BuildRecord* builds) {
    const std::string picture = SitePicturePath(model, settings);
    const OutputState state = StateOfOutput(picture, model);
    if (state == OutputState::Missing || !IsCompletePng(picture)) return "NEW";
    if (renderAll || state == OutputState::Outdated || LeftUnfinished(SiteThumbnailPath(model, settings)))
        return "UPDATE";
    if (builds && builds->MustMake(BuildRecord::Output::Picture, model, state)) return "UPDATE";
    return std::nullopt;
}

void CheckReadyToRender(const Settings& settings) {
    if (settings.LdviewPath.empty())
        throw ProgramError("", "The LDView program is not set: choose it in Options > LDView Options.");
    RequireWritableFolder(settings.PicturePath);
    RequireWritableFolder(settings.ThumbnailPath);
}

}  // namespace

std::vector<PictureJob> ChoosePictureJobs(const Models& models, const Settings& settings, bool renderAll,
                                          BuildRecord* builds) {
    std::vector<PictureJob> jobs;
    for (const ModelPtr& model : models)
        if (std::optional<std::string> status = ChangeStatus(*model, settings, renderAll, builds))
            jobs.push_back({model, std::move(*status)});
    if (!jobs.empty()) CheckReadyToRender(settings);
    return jobs;
}

void FinishJob(PictureJob& job, const PictureWork& work) {
    job.finished = true;
    if (job.rendered && work.builds) work.builds->Made(BuildRecord::Output::Picture, *job.model);
    if (work.afterJob) work.afterJob();
}

void RecordPictureJobs(const std::vector<PictureJob>& jobs, Changes& changeList, PictureRunReport& report) {
    for (const PictureJob& job : jobs) {
        if (job.finished && job.rendered) changeList.push_back(cls_Changed{job.status, job.model});
        if (job.finished && !job.rendered) report.failedModels.push_back(job.model->strMPDFileName);
        if (job.finished && job.rendered && job.lackParts) report.incompleteModels.push_back(job.model->strMPDFileName);
    }
}

void AdvancePastCurrentModels(const std::vector<PictureJob>& jobs, long modelCount, StageHost& host) {
    const long current = modelCount - static_cast<long>(jobs.size());
    if (current > 0) host.Advance(ProgressBar::Pictures, current, modelCount, "");
}

}  // namespace kestrum
