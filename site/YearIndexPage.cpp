/*
 * Builds the year table once and writes the year index from it first. It then groups the models by
 * table row and writes each year page in table order. One ModelPageRule, made from the site and
 * the modelPages flag, is passed to every year page.
 */
#include "site/YearIndexPage.h"

#include <unordered_map>
#include <vector>

#include "site/PagePieces.h"
#include "site/YearPage.h"
#include "site/YearRules.h"

namespace kestrum {

namespace {

void YearIndexRow(PageText& page, const YearRow& row) {
    page.Line({"<tr><td style=\"vertical-align: middle;\"><a href=\"", YearPageName(row.YearKey), "\">"});
    page.Line({"<font face=\"Arial\" size=\"3\">"});
    page.Line({YearText(row.YearKey)});
    page.Line({"</font></a></td><td style=\"vertical-align: top;\">"});
    page.Line({std::to_string(row.count), "</td></tr>"});
}

// The models of each row of the table, in list order. Grouping them once spares
// walking the whole list for every year page.
std::vector<Models> ModelsOfEachYear(const Models& models, const YearTable& table) {
    std::unordered_map<int, std::size_t> rowOfYear;
    for (std::size_t row = 0; row < table.size(); ++row) rowOfYear[table[row].YearKey] = row;
    std::vector<Models> groups(table.size());
    // at() never throws here: the table was built from these same models with YearKeyOf, so each
    // key has a row. Models are appended as they are met, which keeps list order within each year.
    for (const ModelPtr& model : models) groups[rowOfYear.at(YearKeyOf(*model))].push_back(model);
    return groups;
}

void WriteIndex(const Models& models, const YearTable& table, const SiteContext& site) {
    PageText page(4096 + 300 * table.size());
    PageHead(page, site);
    SetListHeading(page);
    SetCountLine(page, static_cast<long>(models.size()));
    LastChangesLink(page);
    TableOpen(page);
    ListTableHeader(page, "Year of release", "no. of sets ");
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
    const std::vector<Models> modelsOfEachYear = ModelsOfEachYear(models, table);
    const ModelPageRule modelPageRule(site, modelPages);
    const long yearCount = static_cast<long>(table.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
        WriteYearPage(modelsOfEachYear[row], table[row].YearKey, site, modelPageRule);
        // Progress counts from 1: with 12 years, the first page reports 1 of 12 and the last 12 of
        // 12, each labelled with its year text.
        host.Advance(ProgressBar::Pages, static_cast<long>(row) + 1, yearCount, YearText(table[row].YearKey));
        // Lets the host handle its events between year pages.
        host.ProcessEvents();
    }
}

}  // namespace kestrum
