#include "render/RenderPictures.h"

#include "render/ParallelPictures.h"
#include "render/RenderModelPictures.h"

namespace kestrum {

namespace {

// Does `work` on each job in turn, in this thread, moving the bar after each:
// the way of the window, which shows one model at a time.
template <class Work>
void OneAfterTheOther(std::vector<PictureJob>& jobs, long modelCount, StageHost& host, Work&& work) {
    long done = modelCount - static_cast<long>(jobs.size());
    for (PictureJob& job : jobs) {
        work(job);
        host.Advance(ProgressBar::Pictures, ++done, modelCount, job.model->strMPDFileName);
        host.ProcessEvents();
    }
}

void RenderJobs(std::vector<PictureJob>& jobs, long modelCount, int threads, const PictureWork& work) {
    if (threads > 1) return RenderInParallel(jobs, modelCount, work, threads);
    OneAfterTheOther(jobs, modelCount, work.host, [&](PictureJob& job) {
        RenderJob(job, work.settings, work.starter, work.log, work.journal);
        FinishJob(job, work);
    });
}

// A dry run only tells which models it would render.
void TellJobs(std::vector<PictureJob>& jobs, long modelCount, const PictureWork& work) {
    OneAfterTheOther(jobs, modelCount, work.host,
                     [&](const PictureJob& job) { work.journal.ModelToRender(job.model->strMPDFileName, job.status); });
}

}  // namespace

PictureRunReport RenderPictures(const Models& models, const RunChoices& choices, const PictureWork& work,
                                Changes& changeList) {
    std::vector<PictureJob> jobs = ChoosePictureJobs(models, work.settings, choices.renderAll, work.builds);
    const auto modelCount = static_cast<long>(models.size());
    AdvancePastCurrentModels(jobs, modelCount, work.host);
    PictureRunReport report;
    if (choices.dryRun) {
        TellJobs(jobs, modelCount, work);
        return report;
    }
    try {
        RenderJobs(jobs, modelCount, choices.jobs, work);
    } catch (...) {
        RecordPictureJobs(jobs, changeList, report);
        throw;
    }
    RecordPictureJobs(jobs, changeList, report);
    return report;
}

}  // namespace kestrum
