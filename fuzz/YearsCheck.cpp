/*
 * Checks the model sort, the year keys and the year table on models named by the input's lines.
 * SortModelList must return a stable ascending arrangement of the same models, found by pointer so
 * that equal names stay apart. BuildYearTable must match year counts worked out here from
 * YearKeyOf.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ModelSort.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTargets.h"
#include "site/YearRules.h"

namespace kestrum::fuzz {

namespace {

// One model per line of the input, keyed by the line's bytes, in input order.
Models ModelsNamedByLines(std::string_view input) {
    Models models;
    for (std::size_t start = 0;;) {
        // Find gives npos after the last '\n', and min clamps it to the size, so a last line
        // without a line end still counts; "a\n" gives two models, "a" and "".
        const std::size_t end = std::min(input.find('\n', start), input.size());
        auto model = std::make_shared<cls_LDrawModel>();
        model->strMPDFileName = std::string(input.substr(start, end - start));
        models.push_back(std::move(model));
        if (end == input.size()) return models;
        start = end + 1;
    }
}

// The input position of each model of `sorted`.
std::vector<std::size_t> PositionsIn(const Models& models, const Models& sorted) {
    // Keyed by pointer, not by name, so models with equal names keep their own positions.
    std::map<const cls_LDrawModel*, std::size_t> positionOf;
    for (std::size_t i = 0; i < models.size(); ++i) positionOf[models[i].get()] = i;
    std::vector<std::size_t> positions;
    for (const ModelPtr& model : sorted) {
        const auto found = positionOf.find(model.get());
        Expect(found != positionOf.end(), "the sort hands back only the models it was given");
        positions.push_back(found->second);
    }
    return positions;
}

void CheckSort(const Models& models) {
    Models sorted = models;
    SortModelList(sorted);
    const std::vector<std::size_t> positions = PositionsIn(models, sorted);
    // Each is 0 to n-1; the sorted positions equal it only when no model is lost or repeated.
    std::vector<std::size_t> each(models.size());
    std::iota(each.begin(), each.end(), std::size_t{0});
    std::vector<std::size_t> taken = positions;
    std::sort(taken.begin(), taken.end());
    Expect(taken == each, "the sort hands back every model exactly once");
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const std::string& before = sorted[i - 1]->strMPDFileName;
        const std::string& after = sorted[i]->strMPDFileName;
        Expect(before <= after, "the sorted models ascend by key");
        // Equal names must keep their input order, so the sort has to be stable.
        if (before == after) Expect(positions[i - 1] < positions[i], "models with equal keys keep their order");
    }
}

void CheckYearTable(const Models& models) {
    std::map<int, long> modelsOfYear;
    for (const ModelPtr& model : models) {
        const int year = YearKeyOf(*model);
        Expect(year == UnknownYear || (year >= 1950 && year <= 2049), "a year key is 1950 to 2049 or unknown");
        // The copy gets the leading "0", so the shared model stays unchanged for the table built
        // below.
        cls_LDrawModel longer = *model;
        longer.strMPDFileName.insert(0, "0");
        Expect(YearKeyOf(longer) == year, "the year comes from the end of the name alone");
        ++modelsOfYear[year];
    }
    const YearTable table = BuildYearTable(models);
    // Checking the sizes first keeps the walk below from running past the map's end.
    Expect(table.size() == modelsOfYear.size(), "the table has one row for each year that occurs");
    auto expected = modelsOfYear.begin();
    for (const YearRow& row : table) {
        // A std::map holds its keys in ascending order, so walking it in step with the table
        // checks the rows' order.
        Expect(row.YearKey == expected->first, "the rows ascend by year, the unknown year first");
        Expect(row.count == expected->second, "each row counts the models of its year");
        ++expected;
    }
}

}  // namespace

void CheckYearsAndSort(std::string_view input) {
    const Models models = ModelsNamedByLines(input);
    CheckSort(models);
    CheckYearTable(models);
}

}  // namespace kestrum::fuzz
