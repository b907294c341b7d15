/*
 * Walks the year's models once, adding each row to the page and writing any model page the rule
 * calls for. The year page itself is written last, after all of them.
 */
#include "site/YearPage.h"

#include "site/ModelPage.h"
#include "site/PagePieces.h"
#include "site/YearRules.h"

namespace kestrum {

void WriteYearPage(const Models& modelsOfYear, int yearKey, const SiteContext& site, const ModelPageRule& modelPages) {
    const std::string count = std::to_string(modelsOfYear.size());
    PageText page(4096 + 400 * modelsOfYear.size());
    PageHead(page, site);
    SetListHeading(page);
    page.Line({SpecCredit(), "Year of release: ", YearText(yearKey), "</p><p>No. of Sets: ", count, "</p>"});
    TableOpen(page);
    SetTableHeader(page);
    for (const ModelPtr& model : modelsOfYear) {
        SetRow(page, *model);
        if (modelPages.MustWrite(*model)) {
            WriteModelPage(*model, site);
            // The rule is told of each page right after it is written, before the next model is
            // asked about.
            modelPages.Written(*model);
        }
    }
    SetTableClose(page);
    BackLink(page);
    YearHomeLink(page);
    HomeLink(page);
    PageFooter(page, site);
    WritePageFile(site, YearPageName(yearKey), page);
}

}  // namespace kestrum
