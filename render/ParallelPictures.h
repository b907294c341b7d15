#pragma once

#include <vector>

#include "render/PictureJobs.h"

namespace kestrum {

// Renders the jobs' pictures, up to `threads` models at once, each model's
// picture and thumbnail one after the other as RenderModelPictures does. The
// log gets each model's LDView runs whole and in model order, whatever order
// they end in. The pictures bar counts the models finished out of
// `modelCount`, those that need no rendering (already counted) being finished
// from the start, and shows the latest finished. This thread waits, lets the window take its
// events and passes the command lines started to the journal.
// A stop (StageHost::ProcessEvents throwing RunStopped) stops every LDView
// running, waits for them and passes the stop on; an LDView that cannot be
// started lets the running ones end, starts no more and passes its
// ProgramError on. Either way the jobs say which models were rendered.
void RenderInParallel(std::vector<PictureJob>& jobs, long modelCount, const PictureWork& work, int threads);

}  // namespace kestrum
