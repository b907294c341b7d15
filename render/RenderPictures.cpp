#include "render/RenderPictures.h"

#include <optional>

#include "catalogue/OutputFreshness.h"
#include "platform/FileSystem.h"
#include "platform/Rounding.h"
#include "render/RenderModelPictures.h"

namespace kestrum {

namespace {

// The picture as the site's pages show it, whatever folder LDView writes to.
std::string PictureUnderTest(const cls_LDrawModel& model, const Settings& settings) {
    return JoinPath(JoinPath(settings.HtmlPath, "picture"), model.strMPDFileName + ".png");
}

// "NEW" or "UPDATE" when the model's pictures must be rendered, nothing when
// its picture is current.
std::optional<std::string> ChangeStatus(const cls_LDrawModel& model, const Settings& settings) {
    switch (StateOfOutput(PictureUnderTest(model, settings), model)) {
        case OutputState::Missing: return "NEW";
        case OutputState::Outdated: return "UPDATE";
        case OutputState::Current: break;
    }
    return std::nullopt;
}

}  // namespace

PictureRunReport RenderPictures(const Models& models, const Settings& settings, ProgramStarter& starter,
                                Changes& changeList, StageHost& host) {
    PictureRunReport report;
    long done = 0;
    for (const ModelPtr& model : models) {
        if (const std::optional<std::string> status = ChangeStatus(*model, settings)) {
            if (RenderModelPictures(model->strMPDFilePath, settings, starter))
                changeList.push_back(cls_Changed{*status, model});
            else
                report.failedModels.push_back(model->strMPDFileName);
        }
        ++done;
        host.SetProgress(ProgressBar::Pictures, ProgressPercent(done, static_cast<long>(models.size())));
        host.ProcessEvents();
    }
    return report;
}

}  // namespace kestrum
