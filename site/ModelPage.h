#pragma once

#include "catalogue/LDrawModel.h"
#include "site/SiteContext.h"

namespace kestrum {

// Writes the model's own page, strMPDFileName + ".htm". Throws FileError when
// the page cannot be written, ValueError when the model's size is not a whole number.
void WriteModelPage(const cls_LDrawModel& model, const SiteContext& site);

// Bytes as whole kilobytes, halves to the even neighbour: 512 gives 0, 1536 gives 2.
long BytesToKilobytes(long bytes);

}  // namespace kestrum
