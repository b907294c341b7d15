#pragma once

#include <ostream>
#include <string>

#include "catalogue/LDrawModel.h"
#include "platform/ProgramStarter.h"
#include "platform/RunJournal.h"
#include "platform/Settings.h"
#include "render/PictureJobs.h"

namespace kestrum {

// How a model's pictures came out.
struct ModelPictures {
    bool rendered = false;   // both written whole, by an LDView that found a parts library
    bool lackParts = false;  // rendered, but LDView said it could not find some parts
};

// Has LDView render the model's picture and then its thumbnail, one run after
// the other, each waited for. Rendered when LDView ended normally with exit
// code 0 both times, each run wrote a whole PNG of the size asked for at its
// -SaveSnapshot path, and neither said it found no parts library (its picture
// is then all black); LDView's own failures show only that way. After a failed
// picture the thumbnail is not attempted. When either fails, or LDView is
// stopped, what this call wrote for the model is removed again, so that the
// next run renders the model anew. Each run goes to `log`: its command line,
// what LDView printed (at most LdviewOutput::kLogLimit bytes), and how it
// ended if not well; the journal hears of each run as it starts. Throws ProgramError(settings.LdviewPath, reason) when
// LDView cannot be started; the reason ends with the command line that was
// tried, and FileError when an image path is a symbolic link of another
// user's (see FileBehindLinks).
ModelPictures RenderModelPictures(const cls_LDrawModel& model, const Settings& settings, ProgramStarter& starter,
                                  std::ostream& log, RunJournal& journal);

// Renders the job's model as RenderModelPictures does and notes in the job how it went.
void RenderJob(PictureJob& job, const Settings& settings, ProgramStarter& starter, std::ostream& log,
               RunJournal& journal);

}  // namespace kestrum
