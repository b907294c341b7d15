/*
 * Decides for each model whether its page is written, and records each written page, leaving the
 * final say to the site's build record when there is one.
 */
#include "site/ModelPageRule.h"

#include "catalogue/OutputFreshness.h"
#include "platform/FileSystem.h"

namespace kestrum {

bool ModelPageRule::MustWrite(const cls_LDrawModel& model) const {
    if (!modelPages_) return false;
    const OutputState state = StateOfOutput(JoinPath(site_.htmlPath, model.strMPDFileName + ".htm"), model);
    if (!site_.builds) return state != OutputState::Current;
    // The record gets the time-stamp verdict as well and makes the final call.
    return site_.builds->MustMake(BuildRecord::Output::Page, model, state);
}

void ModelPageRule::Written(const cls_LDrawModel& model) const {
    if (site_.builds) site_.builds->Made(BuildRecord::Output::Page, model);
}

}  // namespace kestrum
