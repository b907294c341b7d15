#include "render/RenderModelPictures.h"

#include <vector>

#include "platform/RunError.h"
#include "render/FileStamp.h"
#include "render/LdviewCommandLine.h"

namespace kestrum {

namespace {

// One LDView run; true when it wrote a non-empty image at `imagePath`. When
// LDView cannot be started, the error shows the command line that was tried.
bool RenderSnapshot(const std::string& ldviewPath, const std::vector<std::string>& arguments,
                    const std::string& commandLine, const std::string& imagePath, ProgramStarter& starter) {
    const FileStamp before = StampOf(imagePath);
    const ProgramRun run = starter.Run(ldviewPath, arguments);
    if (!run.started) throw ProgramError(ldviewPath, run.error + "\nCommand line: " + commandLine);
    if (run.crashed || run.exitCode != 0) return false;
    const FileStamp after = StampOf(imagePath);
    return after.exists && after.size > 0 && after != before;
}

}  // namespace

bool RenderModelPictures(const std::string& modelFilePath, const Settings& settings, ProgramStarter& starter) {
    return RenderSnapshot(settings.LdviewPath, PictureArguments(modelFilePath, settings),
                          PictureCommandLine(modelFilePath, settings), PictureImagePath(modelFilePath, settings),
                          starter) &&
           RenderSnapshot(settings.LdviewPath, ThumbnailArguments(modelFilePath, settings),
                          ThumbnailCommandLine(modelFilePath, settings),
                          ThumbnailImagePath(modelFilePath, settings), starter);
}

}  // namespace kestrum
