#include <gtest/gtest.h>

#include "site/YearRules.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

using test::MakeModel;

TEST(YearRules, NamesEndingInDashAndTwoDigitsGiveTheirYear) {
    EXPECT_EQ(ShortYearFromName("1234-89"), 89);
    EXPECT_EQ(ShortYearFromName("98765-07"), 7);
    EXPECT_EQ(ShortYearFromName("x-00"), 0);
    EXPECT_EQ(ExpandYear(ShortYearFromName("1234-89")), 1989);
    EXPECT_EQ(ExpandYear(ShortYearFromName("98765-07")), 2007);
    EXPECT_EQ(ExpandYear(ShortYearFromName("abc-49")), 2049);
    EXPECT_EQ(ExpandYear(ShortYearFromName("abc-50")), 1950);
    EXPECT_EQ(ExpandYear(ShortYearFromName("x-00")), 2000);
    EXPECT_EQ(ExpandYear(ShortYearFromName("-99")), 1999);
}

TEST(YearRules, NamesWithoutATwoDigitYearAreUnknown) {
    for (const char* name : {"1234-1", "1234", "ab", "", "-", "-5", "set-ab", "set-8a", "set-a8", "set- 8", "12-+8"})
        EXPECT_EQ(ShortYearFromName(name), UnknownYear) << name;
    EXPECT_EQ(ExpandYear(UnknownYear), UnknownYear);
}

TEST(YearRules, OnlyTheThirdCharacterFromTheEndIsTheDash) {
    EXPECT_EQ(ShortYearFromName("a-b-12"), 12);
    EXPECT_EQ(ShortYearFromName("ab-123"), UnknownYear);
    EXPECT_EQ(ShortYearFromName("Ab_12"), UnknownYear);
}


TEST(YearTable, GroupsByYearAscendingWithUnknownFirst) {
    const Models models = {MakeModel("a-89"), MakeModel("b-05"), MakeModel("c-89"), MakeModel("d")};
    const YearTable table = BuildYearTable(models);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].YearKey, UnknownYear);
    EXPECT_EQ(table[0].count, 1);
    EXPECT_EQ(table[1].YearKey, 1989);
    EXPECT_EQ(table[1].count, 2);
    EXPECT_EQ(table[2].YearKey, 2005);
    EXPECT_EQ(table[2].count, 1);
}

TEST(YearTable, CountsAddUpToTheNumberOfModels) {
    Models models;
    for (int i = 0; i < 250; ++i) models.push_back(MakeModel("m" + std::to_string(i) + "-" + std::to_string(i % 37 + 10)));
    models.push_back(MakeModel("set-ab"));
    models.push_back(MakeModel("x-00"));
    long total = 0;
    for (const YearRow& row : BuildYearTable(models)) total += row.count;
    EXPECT_EQ(total, 252);
    EXPECT_EQ(BuildYearTable(models).back().YearKey, 2046);
    EXPECT_EQ(BuildYearTable(models).front().YearKey, UnknownYear);
}


TEST(YearTable, SortKeepsEachCountWithItsKey) {
    YearTable table = {{2005, 3}, {UnknownYear, 7}, {1989, 1}};
    SortYearTable(table);
    EXPECT_EQ(table[0].YearKey, UnknownYear);
    EXPECT_EQ(table[0].count, 7);
    EXPECT_EQ(table[1].YearKey, 1989);
    EXPECT_EQ(table[1].count, 1);
    EXPECT_EQ(table[2].YearKey, 2005);
    EXPECT_EQ(table[2].count, 3);
}

TEST(YearRules, YearPageNames) {
    EXPECT_EQ(YearPageName(1989), "J1989.htm");
    EXPECT_EQ(YearPageName(2000), "J2000.htm");
    EXPECT_EQ(YearPageName(UnknownYear), "J100.htm");
}

}  // namespace
}  // namespace kestrum
