#pragma once

#include "catalogue/LDrawModel.h"
#include "site/SiteContext.h"

namespace kestrum {

// Decides which model pages a run writes: none when model pages are off;
// otherwise a model's page when it is missing, when its last change is not
// later, in whole seconds, than the model file's, or when the site's build
// record says it was made from another state of the model file.
class ModelPageRule {
public:
    ModelPageRule(const SiteContext& site, bool modelPages) : site_(site), modelPages_(modelPages) {}

    bool MustWrite(const cls_LDrawModel& model) const;
    // The model's page was written: the build record keeps what from.
    void Written(const cls_LDrawModel& model) const;

private:
    const SiteContext& site_;
    bool modelPages_;
};

}  // namespace kestrum
