#pragma once

#include "catalogue/LDrawModel.h"
#include "site/SiteContext.h"

namespace kestrum {

// Writes "index.htm", the start page every page links as HOME, when the
// site has none: titled like the other pages, it counts the sets and links
// the index of all sets, the year index and the history. An "index.htm" that
// is there (a link too, even one that leads nowhere) is the keeper's own and
// is not touched. Throws FileError.
void WriteStartPageIfMissing(const Models& models, const SiteContext& site);

}  // namespace kestrum
