#pragma once

#include <string_view>

#include "snapshot/ColourTable.h"

namespace kestrum::snapshot {

// The colours of the "0 !COLOUR" lines of an LDConfig.ldr text; lines it cannot read are skipped.
ColourTable ReadLDConfig(std::string_view text);

}  // namespace kestrum::snapshot
