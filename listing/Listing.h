#pragma once

#include <string>

#include "catalogue/LDrawModel.h"
#include "platform/OutputFiles.h"
#include "platform/StageHost.h"

namespace kestrum {

// Writes "MPDListing.csv" into the folder `listingPath`: a header line, then one
// line per model with its eight text values as ShownText gives them, moving
// the listing bar after each model. Throws FileError.
void WriteListing(const Models& models, const std::string& listingPath, OutputFiles& files, StageHost& host);

}  // namespace kestrum
