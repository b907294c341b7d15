#pragma once

#include <string>

#include "platform/LongDate.h"

namespace kestrum {

// The footer that ends every page, as page bytes (ISO-8859-1, the "©" is the
// byte 0xA9): the credit sentence, the build date read from `longDate` now, and
// a link to the maker's home page with the product name and version.
std::string WritePageFooter(const std::string& versionText, LongDate& longDate);

}  // namespace kestrum
