#include "render/RenderModelPictures.h"

#include <vector>

#include "platform/RunError.h"
#include "render/FileStamp.h"
#include "render/LdviewCommandLine.h"

namespace kestrum {

namespace {

// One image LDView is to write, and the command that asks for it.
struct SnapshotRequest {
    std::vector<std::string> arguments;
    std::string commandLine;
    std::string imagePath;
};

// How a run ended, for the log; empty when it ended well.
std::string RunEnding(const ProgramRun& run, bool imageWritten, const std::string& imagePath) {
    if (!run.started) return "could not be started: " + run.error;
    if (run.stopped) return "was stopped";
    if (run.crashed) return "crashed: " + run.error;
    if (run.exitCode != 0) return "ended with exit code " + std::to_string(run.exitCode);
    if (!imageWritten) return "wrote no picture at " + imagePath;
    return {};
}

void Log(std::ostream& log, const SnapshotRequest& request, const ProgramRun& run, bool imageWritten) {
    log << "$ " << request.commandLine << '\n' << run.output;
    if (!run.output.empty() && run.output.back() != '\n') log << '\n';
    if (const std::string ending = RunEnding(run, imageWritten, request.imagePath); !ending.empty())
        log << "(LDView " << ending << ")\n";
    log.flush();
}

// One LDView run; true when it wrote a non-empty image at its -SaveSnapshot path.
bool RenderSnapshot(const std::string& ldviewPath, const SnapshotRequest& request, ProgramStarter& starter,
                    std::ostream& log) {
    const FileStamp before = StampOf(request.imagePath);
    const ProgramRun run = starter.Run(ldviewPath, request.arguments);
    const FileStamp after = StampOf(request.imagePath);
    const bool ranWell = run.started && !run.stopped && !run.crashed && run.exitCode == 0;
    const bool imageWritten = after.exists && after.size > 0 && after != before;
    Log(log, request, run, imageWritten);
    if (!run.started) throw ProgramError(ldviewPath, run.error + "\nCommand line: " + request.commandLine);
    return ranWell && imageWritten;
}

}  // namespace

bool RenderModelPictures(const std::string& modelFilePath, const Settings& settings, ProgramStarter& starter,
                         std::ostream& log) {
    const SnapshotRequest picture{PictureArguments(modelFilePath, settings),
                                  PictureCommandLine(modelFilePath, settings),
                                  PictureImagePath(modelFilePath, settings)};
    const SnapshotRequest thumbnail{ThumbnailArguments(modelFilePath, settings),
                                    ThumbnailCommandLine(modelFilePath, settings),
                                    ThumbnailImagePath(modelFilePath, settings)};
    return RenderSnapshot(settings.LdviewPath, picture, starter, log) &&
           RenderSnapshot(settings.LdviewPath, thumbnail, starter, log);
}

}  // namespace kestrum
