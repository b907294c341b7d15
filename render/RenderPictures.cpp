#include "render/RenderPictures.h"

#include <optional>

#include "catalogue/FileDate.h"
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
// its picture is newer than the model file. Both times are whole seconds, so
// a picture written in the same second as the model file counts as outdated.
std::optional<std::string> ChangeStatus(const cls_LDrawModel& model, const Settings& settings) {
    const std::optional<std::int64_t> pictureTime = LastModifiedSeconds(PictureUnderTest(model, settings));
    if (!pictureTime) return "NEW";
    const std::optional<std::int64_t> modelTime = ParseFileDate(model.strMPDFileDate);
    // A model date that cannot be read cannot show the picture to be current.
    if (modelTime && *modelTime < *pictureTime) return std::nullopt;
    return "UPDATE";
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
