#pragma once

#include "catalogue/LDrawModel.h"
#include "site/SiteContext.h"

namespace kestrum {

// Writes the page of one year, YearPageName(yearKey), listing the models of
// that year in list order. With `modelPages` on, it also writes the page of
// each of those models whose page is missing or not newer than its model file.
// Throws FileError.
void WriteYearPage(const Models& models, int yearKey, long count, const SiteContext& site, bool modelPages);

// Whether a model's page must be (re)written: it is missing, or its last change
// is not later, in whole seconds, than the model file's.
bool ModelPageIsOutdated(const cls_LDrawModel& model, const SiteContext& site);

}  // namespace kestrum
