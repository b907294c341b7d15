#include "site/YearPage.h"

#include "catalogue/FileDate.h"
#include "platform/FileSystem.h"
#include "site/ModelPage.h"
#include "site/PagePieces.h"
#include "site/YearRules.h"

namespace kestrum {

namespace {

std::string YearText(int yearKey) { return yearKey == UnknownYear ? "unknown" : std::to_string(yearKey); }

}  // namespace

bool ModelPageIsOutdated(const cls_LDrawModel& model, const SiteContext& site) {
    const auto pageTime = LastModifiedSeconds(JoinPath(site.htmlPath, model.strMPDFileName + ".htm"));
    if (!pageTime) return true;
    // A model date that cannot be read says nothing about the page; rewriting it is the safe side.
    const auto modelTime = ParseFileDate(model.strMPDFileDate);
    return !modelTime || *pageTime <= *modelTime;
}

void WriteYearPage(const Models& models, int yearKey, long count, const SiteContext& site, bool modelPages) {
    PageText page;
    PageHead(page);
    SetListHeading(page);
    page.Line({SpecCredit(), "Year of release: ", YearText(yearKey), "</p><p>No. of Sets: ", std::to_string(count),
               "</p>"});
    TableOpen(page);
    SetTableHeader(page);
    for (const ModelPtr& model : models) {
        if (YearKeyOf(*model) != yearKey) continue;
        SetRow(page, *model);
        if (modelPages && ModelPageIsOutdated(*model, site)) WriteModelPage(*model, site);
    }
    SetTableClose(page);
    BackLink(page);
    YearHomeLink(page);
    HomeLink(page);
    PageFooter(page, site);
    WritePageFile(site, YearPageName(yearKey), page);
}

}  // namespace kestrum
