#pragma once

#include <string_view>

namespace kestrum {

// The outside addresses and the fixed wording that the pages carry, kept in one
// place so that a site keeper can find them.

// The LDraw organisation's site, which publishes the OMR article, and the text of the link to it.
inline constexpr std::string_view LDrawSiteAddress = "https://www.ldraw.org/";
inline constexpr std::string_view LDrawSiteLinkText = "LDraw.org";

// Roots of the Peeron and Brickset sites; the set links add their paths to them.
inline constexpr std::string_view PeeronSiteRoot = "http://www.peeron.com/";
inline constexpr std::string_view BricksetSiteRoot = "https://brickset.com/";

}  // namespace kestrum
