#include "site/HistoryPage.h"

#include "site/HtmlText.h"
#include "site/PagePieces.h"

namespace kestrum {

namespace {

// The first cell closes an anchor it never opened; browsers ignore the stray
// "</a>", and the page has always been written so.
void ChangeRow(PageText& page, const cls_Changed& change) {
    const std::string& name = change.LDrawModel->strMPDFileName;
    page.Line({"<tr><td style=\"vertical-align: middle;\">", HtmlText(change.strStatus)});
    page.Line({"<font face=\"Arial\" size=\"3\">"});
    page.Line({"</font></a></td><td style=\"vertical-align: top;\">"});
    page.Line({"<a href=\"", ModelPageLink(name), "\">", HtmlFileName(name), "</a></td></tr>"});
}

}  // namespace

void WriteHistoryPage(const Changes& changes, const SiteContext& site) {
    PageText page(4096 + 300 * changes.size());
    PageHead(page, site);
    page.Line({"<font face=\"Arial\" size=\"3\"><b> Last changed items</b><br>"});
    TableOpen(page);
    ListTableHeader(page, "New - Changed", "set ");
    for (const cls_Changed& change : changes) ChangeRow(page, change);
    ListTableClose(page);
    BackLink(page);
    PageFooter(page, site);
    WritePageFile(site, "history.htm", page);
}

}  // namespace kestrum
