#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/BuildRecord.h"
#include "catalogue/LDrawModel.h"
#include "platform/ProgramStarter.h"
#include "platform/RunJournal.h"
#include "platform/Settings.h"
#include "platform/StageHost.h"

namespace kestrum {

// One model whose pictures a run renders, and how it went.
struct PictureJob {
    ModelPtr model;
    std::string status;      // "NEW" or "UPDATE"
    bool finished = false;   // its LDView runs are over
    bool rendered = false;   // both its pictures were written whole
    bool lackParts = false;  // rendered, but the parts library lacks some of its parts
};

// What all LDView runs of a picture run share.
struct PictureWork {
    const Settings& settings;
    ProgramStarter& starter;
    std::ostream& log;
    RunJournal& journal;
    StageHost& host;
    BuildRecord* builds = nullptr;     // what each picture was made from; none: time stamps alone decide
    std::function<void()> afterJob{};  // called after each model's LDView runs, in the waiting thread
};

// The models whose pictures must be rendered, in model order: "NEW" where the
// picture the pages show (HtmlPath/picture/<model>.png) is missing or no whole
// PNG, "UPDATE" where it is not newer than the model file, its thumbnail was
// left unfinished, the build record says it was made from another state of
// the model file, or `renderAll` asks for every model. When there is any, it
// first makes sure LdviewPath is set (else ProgramError) and that the picture
// and thumbnail folders exist and can be written (else FileError naming the
// folder): without them every LDView run would fail alike.
std::vector<PictureJob> ChoosePictureJobs(const Models& models, const Settings& settings, bool renderAll,
                                          BuildRecord* builds);

// Marks the job finished; a model rendered goes into the build record. Then
// lets the run keep what was done (PictureWork::afterJob).
void FinishJob(PictureJob& job, const PictureWork& work);

// What a picture run could not do.
struct PictureRunReport {
    std::vector<std::string> failedModels;      // strMPDFileName of each model LDView failed on, in model order
    std::vector<std::string> incompleteModels;  // those rendered without parts the library lacks, in model order
};

// Appends each job rendered to `changeList` and each one that failed to the
// report, in model order, and each rendered without some parts to the report
// too; jobs not finished (the run stopped first) go to neither.
void RecordPictureJobs(const std::vector<PictureJob>& jobs, Changes& changeList, PictureRunReport& report);

// Moves the pictures bar past the models that need no rendering, which count
// as finished from the start.
void AdvancePastCurrentModels(const std::vector<PictureJob>& jobs, long modelCount, StageHost& host);

}  // namespace kestrum
