#include "site/ModelPageRule.h"

#include "catalogue/FileDate.h"
#include "platform/FileSystem.h"

namespace kestrum {

bool ModelPageRule::MustWrite(const cls_LDrawModel& model) const {
    if (!modelPages_) return false;
    const auto pageTime = LastModifiedSeconds(JoinPath(site_.htmlPath, model.strMPDFileName + ".htm"));
    if (!pageTime) return true;
    // A model date that cannot be read says nothing about the page; rewriting it is the safe side.
    const auto modelTime = ParseFileDate(model.strMPDFileDate);
    return !modelTime || *pageTime <= *modelTime;
}

}  // namespace kestrum
