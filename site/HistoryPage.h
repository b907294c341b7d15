#pragma once

#include "catalogue/LDrawModel.h"
#include "site/SiteContext.h"

namespace kestrum {

// Writes "history.htm": one row per change, oldest first, with its status and a
// link to the model's page. Throws FileError.
void WriteHistoryPage(const Changes& changes, const SiteContext& site);

}  // namespace kestrum
