#include "render/RenderModelPictures.h"

#include "platform/RunError.h"
#include "render/FileStamp.h"
#include "render/LdviewCommandLine.h"

namespace kestrum {

namespace {

// How a run ended, for the log; empty when it ended well.
std::string RunEnding(const ProgramRun& run, bool imageWritten, const std::string& imagePath) {
    if (!run.started) return "could not be started: " + run.error;
    if (run.stopped) return "was stopped";
    if (run.crashed) return "crashed: " + run.error;
    if (run.exitCode != 0) return "ended with exit code " + std::to_string(run.exitCode);
    if (!imageWritten) return "wrote no picture at " + imagePath;
    return {};
}

void Log(std::ostream& log, const LdviewCommand& command, const ProgramRun& run, bool imageWritten) {
    log << "$ " << CommandText(command) << '\n' << run.output;
    if (!run.output.empty() && run.output.back() != '\n') log << '\n';
    if (const std::string ending = RunEnding(run, imageWritten, command.imagePath); !ending.empty())
        log << "(LDView " << ending << ")\n";
    log.flush();
}

// One LDView run; true when it wrote a non-empty image at its -SaveSnapshot path.
bool RenderSnapshot(const LdviewCommand& command, ProgramStarter& starter, std::ostream& log) {
    const FileStamp before = StampOf(command.imagePath);
    const ProgramRun run = starter.Run(command.program, command.arguments);
    const FileStamp after = StampOf(command.imagePath);
    const bool ranWell = run.started && !run.stopped && !run.crashed && run.exitCode == 0;
    const bool imageWritten = after.exists && after.size > 0 && after != before;
    Log(log, command, run, imageWritten);
    if (!run.started) throw ProgramError(command.program, run.error + "\nCommand line: " + CommandText(command));
    return ranWell && imageWritten;
}

}  // namespace

bool RenderModelPictures(const std::string& modelFilePath, const Settings& settings, ProgramStarter& starter,
                         std::ostream& log) {
    return RenderSnapshot(PictureCommand(modelFilePath, settings), starter, log) &&
           RenderSnapshot(ThumbnailCommand(modelFilePath, settings), starter, log);
}

}  // namespace kestrum
