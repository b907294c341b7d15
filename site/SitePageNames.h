#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/LDrawModel.h"

namespace kestrum {

// Whether a model's page, named after its key, would be one of the pages the
// site writes for itself or expects beside them: index, allindex, yearindex,
// history, or "J" and digits (a year page). Case is not told apart, as a web
// server on another system may not tell it apart either.
bool IsSitePageName(std::string_view modelKey);

// Takes out of `models` those whose page would replace one of the site's own,
// and returns their keys in model order.
std::vector<std::string> TakeOutSitePageNames(Models& models);

}  // namespace kestrum
