#pragma once

#include "catalogue/LDrawModel.h"
#include "site/ModelPageRule.h"
#include "site/SiteContext.h"

namespace kestrum {

// Writes the page of one year, YearPageName(yearKey), listing `modelsOfYear`,
// the models with that year key in list order, and writes the pages of those
// of them that `modelPages` calls for. Throws FileError.
void WriteYearPage(const Models& modelsOfYear, int yearKey, const SiteContext& site, const ModelPageRule& modelPages);

}  // namespace kestrum
