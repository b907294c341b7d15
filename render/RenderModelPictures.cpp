#include "render/RenderModelPictures.h"

#include <unistd.h>

#include "platform/FileStamp.h"
#include "platform/FileSystem.h"
#include "platform/RunError.h"
#include "render/LdviewCommandLine.h"
#include "render/LdviewOutput.h"
#include "render/LdviewSayings.h"
#include "render/PngCheck.h"

namespace kestrum {

namespace {

// What one LDView run left at its -SaveSnapshot path.
enum class Image { NotWritten, NotWhole, Whole };

std::string SizeText(const LdviewCommand& command) {
    return command.size ? " of " + std::to_string(command.size->width) + " x " + std::to_string(command.size->height)
                        : "";
}

// How a run ended, for the log; empty when it ended well.
std::string RunEnding(const ProgramRun& run, Image image, const LdviewCommand& command, const LdviewSayings& said) {
    if (!run.started) return "could not be started: " + run.error;
    if (run.stopped) return "was stopped";
    if (run.crashed) return "crashed: " + run.error;
    if (run.exitCode != 0) return "ended with exit code " + std::to_string(run.exitCode);
    if (image == Image::NotWritten) return "wrote no picture at " + command.imagePath;
    if (image == Image::NotWhole) return "wrote no whole PNG picture" + SizeText(command) + " at " + command.imagePath;
    if (said.FoundNoLibrary()) return "found no LDraw parts library; its picture does not count";
    return {};
}

// What one LDView run came to.
struct Snapshot {
    bool whole = false;
    bool lackParts = false;
};

// A picture counts only when this run wrote it, whole and of the size asked for.
Image ImageLeftBy(const LdviewCommand& command, const FileStamp& before) {
    const FileStamp after = StampOf(command.imagePath);
    if (!after.exists || after == before) return Image::NotWritten;
    return IsCompletePng(command.imagePath, command.size) ? Image::Whole : Image::NotWhole;
}

// One LDView run, logged with its command line, what it printed as it came,
// and how it ended if not well.
Snapshot RenderSnapshot(const LdviewCommand& command, ProgramStarter& starter, std::ostream& log, RunJournal& journal) {
    journal.LdviewStarting(CommandText(command));
    log << "$ " << CommandText(command) << '\n';
    log.flush();
    const FileStamp before = StampOf(command.imagePath);
    LdviewOutput output(log);
    LdviewSayings said;
    const ProgramRun run = starter.Run(command.program, command.arguments, [&](std::string_view chunk) {
        output.Append(chunk);
        said.Read(chunk);
    });
    output.Finish();
    said.Finish();
    const Image image = ImageLeftBy(command, before);
    if (const std::string ending = RunEnding(run, image, command, said); !ending.empty())
        log << "(LDView " << ending << ")\n" << std::flush;
    if (!run.started) throw ProgramError(command.program, run.error + "\nCommand line: " + CommandText(command));
    return {!run.stopped && !run.crashed && run.exitCode == 0 && image == Image::Whole && !said.FoundNoLibrary(),
            said.MissedParts()};
}

// Removes what this model's runs wrote at `path`, so that the next run finds
// the picture missing and tries again; a file that was there before and was
// not written now stays.
void RemoveIfWritten(const std::string& path, const FileStamp& before) {
    const FileStamp now = StampOf(path);
    if (now.exists && now != before) ::unlink(path.c_str());
}

}  // namespace

ModelPictures RenderModelPictures(const cls_LDrawModel& model, const Settings& settings, ProgramStarter& starter,
                                  std::ostream& log, RunJournal& journal) {
    const LdviewCommand picture = PictureCommand(model, settings);
    const LdviewCommand thumbnail = ThumbnailCommand(model, settings);
    // LDView writes through a link as any program does; one planted by another user is refused first.
    const std::string pictureFile = FileBehindLinks(picture.imagePath);
    const std::string thumbnailFile = FileBehindLinks(thumbnail.imagePath);
    const FileStamp pictureBefore = StampOf(pictureFile);
    const FileStamp thumbnailBefore = StampOf(thumbnailFile);
    const auto removeWritten = [&] {
        RemoveIfWritten(pictureFile, pictureBefore);
        RemoveIfWritten(thumbnailFile, thumbnailBefore);
    };
    try {
        const Snapshot first = RenderSnapshot(picture, starter, log, journal);
        if (first.whole) {
            const Snapshot second = RenderSnapshot(thumbnail, starter, log, journal);
            if (second.whole) return {true, first.lackParts || second.lackParts};
        }
    } catch (const ProgramError&) {
        removeWritten();
        throw;
    }
    removeWritten();
    return {};
}

void RenderJob(PictureJob& job, const Settings& settings, ProgramStarter& starter, std::ostream& log,
               RunJournal& journal) {
    const ModelPictures pictures = RenderModelPictures(*job.model, settings, starter, log, journal);
    job.rendered = pictures.rendered;
    job.lackParts = pictures.lackParts;
}

}  // namespace kestrum
