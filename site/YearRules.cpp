#include "site/YearRules.h"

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

int YearKeyOf(const cls_LDrawModel& model) {
    const int fromName = ExpandYear(ShortYearFromName(model.strMPDFileName));
    return fromName == UnknownYear && model.SetYear != 0 ? model.SetYear : fromName;
}

YearTable BuildYearTable(const Models& models) {
    // Year keys run from UnknownYear to 2099, so a plain array counts them.
    std::array<long, kLastYearKey + 1> counts{};
    for (const ModelPtr& model : models) ++counts[YearKeyOf(*model)];

    YearTable table;
    for (int key = UnknownYear; key <= kLastYearKey; ++key)
        if (counts[key] > 0) table.push_back({key, counts[key]});
    return table;
}

std::string YearText(int yearKey) { return yearKey == UnknownYear ? "unknown" : std::to_string(yearKey); }

std::string YearPageName(int yearKey) { return "J" + std::to_string(yearKey) + ".htm"; }

}  // namespace kestrum
