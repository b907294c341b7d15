#pragma once

#include <string>
#include <vector>

#include "catalogue/LDrawModel.h"

namespace kestrum {

// The short year and year key of a model whose file name carries no year.
inline constexpr int UnknownYear = 100;

// The year of a model file name, 0 to 99, taken from a "-YY" ending; UnknownYear
// when the name has no such ending ("1234-1", "1234", "set-ab").
int ShortYearFromName(const std::string& name);

// The year key of a short year: 0 to 49 are 2000 to 2049, 50 to 99 are 1950 to
// 1999, UnknownYear stays UnknownYear.
int ExpandYear(int shortYear);

// The year key by which a model is grouped: the year its file name carries,
// else the year the sets table gives its set (1900 to 2099), else UnknownYear.
int YearKeyOf(const cls_LDrawModel& model);

// The largest year key: the sets table gives years up to 2099.
inline constexpr int kLastYearKey = 2099;

// One row of the year table: a year key and how many models have it.
struct YearRow {
    int YearKey = UnknownYear;
    long count = 0;
};

using YearTable = std::vector<YearRow>;

// One row per year key that occurs among the models, ascending by key, so the
// models without a year come first.
YearTable BuildYearTable(const Models& models);

// A year key as the pages show it: the year, or "unknown" for UnknownYear.
std::string YearText(int yearKey);

// The file name of a year's page: "J1989.htm", "J100.htm" for UnknownYear.
std::string YearPageName(int yearKey);

}  // namespace kestrum
