#pragma once

#include "catalogue/LDrawModel.h"
#include "platform/RunChoices.h"
#include "render/PictureJobs.h"

namespace kestrum {

// Renders the picture and thumbnail of every model that ChoosePictureJobs
// picks, up to `choices.jobs` models at once, and appends one entry per model
// rendered to `changeList`, in model order. A model that LDView fails on is
// listed in the report instead, and the run goes on; every LDView run is
// written to the log, each whole and in model order. Moves the pictures bar
// as models finish and lets the window repaint. A dry run tells the journal
// of each model it would render instead, and starts no LDView.
// Throws ProgramError naming LdviewPath when LDView cannot be started, and
// passes on a stop (RunStopped); either way the models rendered before stay
// in `changeList`.
PictureRunReport RenderPictures(const Models& models, const RunChoices& choices, const PictureWork& work,
                                Changes& changeList);

}  // namespace kestrum
