#include "site/YearIndexPage.h"

#include "platform/Rounding.h"
#include "site/PagePieces.h"
#include "site/YearPage.h"
#include "site/YearRules.h"

namespace kestrum {

namespace {

void YearIndexRow(PageText& page, const YearRow& row) {
    page.Line({"<tr><td style=\"vertical-align: middle;\"><a href=\"", YearPageName(row.YearKey), "\">"});
    page.Line({"<font face=\"Arial\" size=\"3\">"});
    page.Line({row.YearKey == UnknownYear ? "unknown" : std::to_string(row.YearKey)});
    page.Line({"</font></a></td><td style=\"vertical-align: top;\">"});
    page.Line({std::to_string(row.count), "</td></tr>"});
}

void WriteIndex(const Models& models, const YearTable& table, const SiteContext& site) {
    PageText page;
    PageHead(page);
    SetListHeading(page);
    SetCountLine(page, static_cast<long>(models.size()));
    LastChangesLink(page);
    TableOpen(page);
    page.Line({"<tbody><tr><td style=\"vertical-align: top;\"><font face=\"Arial\" size=\"3\">Year of release</font><br></td>"});
    page.Line({"<td style=\"vertical-align: top;\"><font face=\"Arial\" size=\"3\">no. of sets </font><br></td></tr>"});
    for (const YearRow& row : table) YearIndexRow(page, row);
    ListTableClose(page);
    HomeLink(page);
    PageFooter(page, site);
    WritePageFile(site, "yearindex.htm", page);
}

}  // namespace

void WriteYearIndexPage(const Models& models, const SiteContext& site, bool modelPages, StageHost& host) {
    const YearTable table = BuildYearTable(models);
    WriteIndex(models, table, site);
    long pagesDone = 0;
    for (const YearRow& row : table) {
        WriteYearPage(models, row.YearKey, row.count, site, modelPages);
        host.SetProgress(ProgressBar::Pages, ProgressPercent(++pagesDone, static_cast<long>(table.size())));
        host.ProcessEvents();
    }
}

}  // namespace kestrum
