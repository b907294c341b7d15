#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/LDrawModel.h"
#include "platform/ProgramStarter.h"
#include "platform/RunJournal.h"
#include "platform/Settings.h"
#include "platform/StageHost.h"

namespace kestrum {

// How a picture run goes about its work; the window asks for none of it.
struct PictureChoices {
    bool renderAll = false;  // every model, however current its picture
    bool dryRun = false;     // decide only: tell the journal, start no LDView
    int jobs = 1;            // models whose pictures are rendered at once
};

// What a picture run could not do.
struct PictureRunReport {
    std::vector<std::string> failedModels;  // strMPDFileName of each model LDView failed on, in model order
};

// Renders the picture and thumbnail of every model whose picture in the
// site's "picture" folder (HtmlPath + "/picture/" + strMPDFileName + ".png")
// is missing or no whole PNG ("NEW") or not newer than the model file
// ("UPDATE"), and appends one entry per model rendered to `changeList`, in
// model order. A model that LDView fails on is listed in the report instead,
// and the run goes on; every LDView run is written to `log`, each whole and
// in model order. Moves the pictures bar after every model finished and lets
// the window repaint.
// Before the first LDView run it makes sure LdviewPath is set (else
// ProgramError) and that the picture and thumbnail folders exist and can be
// written (else FileError naming the folder). Throws ProgramError naming
// LdviewPath when LDView cannot be started; entries of models rendered before
// stay in `changeList`.
PictureRunReport RenderPictures(const Models& models, const Settings& settings, ProgramStarter& starter,
                                Changes& changeList, StageHost& host, std::ostream& log, const PictureChoices& choices,
                                RunJournal& journal);

}  // namespace kestrum
