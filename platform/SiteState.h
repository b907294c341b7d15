#pragma once

#include <string>

namespace kestrum {

// What Kestrum keeps of a site it writes lives in a hidden folder of the
// site's own (the HTML folder), so that every run on the site finds it,
// whoever runs it and from wherever: the change list, the build record, the
// lock and LDView's log. Output folders outside the site get one for their
// lock alone.
inline constexpr const char* kSiteStateFolder = ".kestrum";

// `name` in the hidden folder of `folder`.
inline std::string SiteStatePath(const std::string& folder, const std::string& name) {
    return folder + "/" + kSiteStateFolder + "/" + name;
}

}  // namespace kestrum
