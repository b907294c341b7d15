#include "site/ModelPageRule.h"

#include "catalogue/OutputFreshness.h"
#include "platform/FileSystem.h"

namespace kestrum {

bool ModelPageRule::MustWrite(const cls_LDrawModel& model) const {
    if (!modelPages_) return false;
    return StateOfOutput(JoinPath(site_.htmlPath, model.strMPDFileName + ".htm"), model) != OutputState::Current;
}

}  // namespace kestrum
