/*
 * Assembles the page that lists all models in memory, one table row per model in the list's order,
 * then writes it to the site's folder in a single step.
 */
#include "site/AllIndexPage.h"

#include "site/PagePieces.h"

namespace kestrum {

void WriteAllIndexPage(const Models& models, const std::string& fileName, const SiteContext& site, StageHost& host) {
    const long modelCount = static_cast<long>(models.size());
    PageText page(4096 + 400 * models.size());
    PageHead(page, site);
    SetListHeading(page);
    SetCountLine(page, modelCount);
    LastChangesLink(page);
    TableOpen(page);
    SetTableHeader(page);
    long done = 0;
    for (const ModelPtr& model : models) {
        SetRow(page, *model);
        // The counter goes up before the call, so the last model shows modelCount of modelCount;
        // the window then takes its pending events.
        host.Advance(ProgressBar::Index, ++done, modelCount, model->strMPDFileName);
        host.ProcessEvents();
    }
    SetTableClose(page);
    BackLink(page);
    PageFooter(page, site);
    WritePageFile(site, fileName, page);
}

}  // namespace kestrum
