#pragma once

#include <ostream>
#include <string>

#include "platform/ProgramStarter.h"
#include "platform/Settings.h"

namespace kestrum {

// Has LDView render the model's picture and then its thumbnail, one run after
// the other, each waited for. True when LDView ended normally with exit code 0
// both times and each run left a non-empty image at its -SaveSnapshot path
// that was not there before; LDView's own failures show only that way.
// After a failed picture the thumbnail is not attempted. Each run goes to
// `log`: its command line, what LDView wrote, and how it ended if not well.
// Throws ProgramError(settings.LdviewPath, reason) when LDView cannot be
// started; the reason ends with the command line that was tried.
bool RenderModelPictures(const std::string& modelFilePath, const Settings& settings, ProgramStarter& starter,
                         std::ostream& log);

}  // namespace kestrum
