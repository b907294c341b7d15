/*
 * Recognises model keys that would clash with the site's own page names, and takes such models out
 * of a scan list, returning their keys.
 */
#include "site/SitePageNames.h"

#include <algorithm>

#include "catalogue/Utf8Text.h"

namespace kestrum {

namespace {

bool IsYearPageName(std::string_view key) {
    // A year page name is "J" or "j" followed by at least one digit: "J1999" matches, while "J"
    // and "J99a" do not.
    return key.size() > 1 && (key[0] == 'J' || key[0] == 'j') &&
           std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsSitePageName(std::string_view modelKey) {
    for (const char* page : {"index", "allindex", "yearindex", "history"})
        if (EqualsIgnoringCase(modelKey, page)) return true;
    return IsYearPageName(modelKey);
}

std::vector<std::string> TakeOutSitePageNames(Models& models) {
    std::vector<std::string> keys;
    Models kept;
    for (ModelPtr& model : models) {
        if (IsSitePageName(model->strMPDFileName))
            keys.push_back(model->strMPDFileName);
        else
            kept.push_back(std::move(model));
    }
    // The list is rebuilt rather than erased in place, and kept models stay in their original
    // order.
    models = std::move(kept);
    return keys;
}

}  // namespace kestrum
