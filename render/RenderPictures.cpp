#include "render/RenderPictures.h"

#include <optional>

#include "catalogue/OutputFreshness.h"
#include "platform/FileSystem.h"
#include "platform/RunError.h"
#include "render/RenderModelPictures.h"

namespace kestrum {

namespace {

// Whether a model must be rendered is decided by the picture its page shows,
// "picture/<model>.png" beside the pages, not by what lies in the folder LDView
// writes to: a picture folder elsewhere means the site has no pictures yet.
std::string SitePicturePath(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(JoinPath(settings.HtmlPath, "picture"), model.strMPDFileName + ".png");
}

// "NEW" or "UPDATE" when the model's pictures must be rendered, nothing when
// its picture is current.
std::optional<std::string> ChangeStatus(const cls_LDrawModel& model, const Settings& settings) {
    switch (StateOfOutput(SitePicturePath(model, settings), model)) {
        case OutputState::Missing: return "NEW";
        case OutputState::Outdated: return "UPDATE";
        case OutputState::Current: break;
    }
    return std::nullopt;
}

// What LDView needs before it is first started; without it every run would fail alike.
void CheckReadyToRender(const Settings& settings) {
    if (settings.LdviewPath.empty())
        throw ProgramError("", "The LDView program is not set: choose it in Options > LDView Options.");
    RequireWritableFolder(settings.PicturePath);
    RequireWritableFolder(settings.ThumbnailPath);
}

}  // namespace

PictureRunReport RenderPictures(const Models& models, const Settings& settings, ProgramStarter& starter,
                                Changes& changeList, StageHost& host, std::ostream& log) {
    PictureRunReport report;
    long done = 0;
    bool checked = false;
    for (const ModelPtr& model : models) {
        if (const std::optional<std::string> status = ChangeStatus(*model, settings)) {
            if (!checked) CheckReadyToRender(settings);
            checked = true;
            if (RenderModelPictures(model->strMPDFilePath, settings, starter, log))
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

}  // namespace kestrum
