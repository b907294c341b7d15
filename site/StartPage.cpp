/*
 * Writes the start page only when nothing named "index.htm" is under site.htmlPath. The check uses
 * lstat, which does not follow links, so a dangling link still counts as there.
 */
#include "site/StartPage.h"

#include <sys/stat.h>

#include "platform/FileSystem.h"
#include "site/PagePieces.h"

namespace kestrum {

namespace {

// Whatever is there counts, a dangling link too: looked up without following links.
bool HasEntry(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

void WriteStartPageIfMissing(const Models& models, const SiteContext& site) {
    if (HasEntry(JoinPath(site.htmlPath, "index.htm"))) return;
    PageText page(2048);
    PageHead(page, site);
    SetListHeading(page);
    // The count shown is the size of the whole list passed in.
    SetCountLine(page, static_cast<long>(models.size()));
    page.Line({"<p><a href=\"allindex.htm\">All sets</a></br>"});
    page.Line({"<a href=\"yearindex.htm\">Sets by year of release</a></br>"});
    page.Line({"<a href=\"history.htm\">Last changes</a></p></font>"});
    PageFooter(page, site);
    WritePageFile(site, "index.htm", page);
}

}  // namespace kestrum
