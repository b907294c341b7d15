#pragma once

#include "catalogue/LDrawModel.h"
#include "platform/StageHost.h"
#include "site/SiteContext.h"

namespace kestrum {

// Writes "yearindex.htm", one row per year linked to its year page, then every
// year page (and, with `modelPages` on, the model pages they call for), moving
// the pages bar after each year page. Throws FileError.
void WriteYearIndexPage(const Models& models, const SiteContext& site, bool modelPages, StageHost& host);

}  // namespace kestrum
