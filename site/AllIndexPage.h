#pragma once

#include <string>

#include "catalogue/LDrawModel.h"
#include "platform/StageHost.h"
#include "site/SiteContext.h"

namespace kestrum {

// Writes the page that lists every model in one table (the Create run names it
// "allindex.htm"), moving the index bar after each model. Throws FileError.
void WriteAllIndexPage(const Models& models, const std::string& fileName, const SiteContext& site, StageHost& host);

}  // namespace kestrum
