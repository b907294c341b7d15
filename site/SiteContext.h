#pragma once

#include <string>

#include "catalogue/BuildRecord.h"
#include "platform/LongDate.h"
#include "platform/OutputFiles.h"

namespace kestrum {

// What every page of the site needs besides its own data.
struct SiteContext {
    std::string htmlPath;           // the folder the pages are written to
    std::string versionText;        // "2.00", shown in the footer
    std::string owner;              // the keeper the pages' title and footer name
    LongDate& longDate;             // read afresh for each page's footer
    OutputFiles& files;             // where the pages are written
    BuildRecord* builds = nullptr;  // what each model page was made from; none: time stamps alone decide
};

}  // namespace kestrum
