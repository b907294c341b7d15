#pragma once

#include <string>

#include "catalogue/LDrawModel.h"
#include "platform/StageHost.h"
#include "site/SiteContext.h"

namespace kestrum {

// Copies each model file to where its page's "MPD-File" link leads,
// "mpd/<model>.mpd" beside the pages, keeping the model file's time; a copy
// already of the model file's size and time is left as it is. Of several
// model files with one key, the first in the list's order is copied, as its
// page is written. Nothing is copied when the model folder is that "mpd"
// folder itself. Copies of models no longer in the folder stay, like their
// pages. Lets the window take its events after each copy. Throws FileError.
void CopyModelFiles(const Models& models, const std::string& modelFolder, const SiteContext& site, StageHost& host);

}  // namespace kestrum
