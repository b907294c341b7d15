#include "site/YearRules.h"

#include <algorithm>
#include <array>

namespace kestrum {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ShortYearFromName(const std::string& name) {
    // Only a dash followed by two digits is a year; names ending in "-ab" or
    // "-8a" are grouped with the names that carry no year at all.
    const std::size_t n = name.size();
    if (n < 3 || name[n - 3] != '-' || !IsAsciiDigit(name[n - 2]) || !IsAsciiDigit(name[n - 1])) return UnknownYear;
    return (name[n - 2] - '0') * 10 + (name[n - 1] - '0');
}

int ExpandYear(int shortYear) {
    if (shortYear <= 49) return 2000 + shortYear;
    if (shortYear == UnknownYear) return UnknownYear;
    return 1900 + shortYear;
}

int YearKeyOf(const cls_LDrawModel& model) { return ExpandYear(ShortYearFromName(model.strMPDFileName)); }

YearTable BuildYearTable(const Models& models) {
    // Short years run from 0 to UnknownYear, so a plain array counts them.
    std::array<long, UnknownYear + 1> counts{};
    for (const ModelPtr& model : models) ++counts[ShortYearFromName(model->strMPDFileName)];

    YearTable table;
    for (int shortYear = 0; shortYear <= UnknownYear; ++shortYear)
        if (counts[shortYear] > 0) table.push_back({ExpandYear(shortYear), counts[shortYear]});
    SortYearTable(table);
    return table;
}

void SortYearTable(YearTable& table) {
    std::stable_sort(table.begin(), table.end(),
                     [](const YearRow& a, const YearRow& b) { return a.YearKey < b.YearKey; });
}

std::string YearText(int yearKey) { return yearKey == UnknownYear ? "unknown" : std::to_string(yearKey); }

std::string YearPageName(int yearKey) { return "J" + std::to_string(yearKey) + ".htm"; }

}  // namespace kestrum
