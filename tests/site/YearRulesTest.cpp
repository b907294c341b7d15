#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "site/SitePageNames.h"
#include "site/YearIndexPage.h"
#include "site/YearRules.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

using test::MakeModel;

TEST(YearRules, TheYearComesFromADashAndTwoDigitsAtTheEndOfTheName) {
    const struct {
        const char* name;
        int shortYear;
        int yearKey;
    } rows[] = {
        {"1234-89", 89, 1989},
        {"98765-07", 7, 2007},
        {"abc-49", 49, 2049},
        {"abc-50", 50, 1950},
        {"x-00", 0, 2000},
        {"-99", 99, 1999},
        {"a-b-12", 12, 2012},
        // Only the third character from the end counts, and it must be a dash
        // followed by two ASCII digits.
        {"1234-1", UnknownYear, UnknownYear},
        {"1234", UnknownYear, UnknownYear},
        {"ab", UnknownYear, UnknownYear},
        {"", UnknownYear, UnknownYear},
        {"-5", UnknownYear, UnknownYear},
        {"ab-123", UnknownYear, UnknownYear},
        {"Ab_12", UnknownYear, UnknownYear},
        {"set-ab", UnknownYear, UnknownYear},
        {"set-8a", UnknownYear, UnknownYear},
        {"set-a8", UnknownYear, UnknownYear},
        {"set- 8", UnknownYear, UnknownYear},
        {"12-+8", UnknownYear, UnknownYear},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShortYearFromName(row.name), row.shortYear);
        EXPECT_EQ(ExpandYear(row.shortYear), row.yearKey);
    }
}

// The year pages are "J" and the year; a model key of that shape would replace one.
TEST(SitePageNames, AreTheFourIndexPagesAndJWithDigitsInAnyCase) {
    for (const char* key : {"index", "Index", "ALLINDEX", "yearindex", "History", "J1989", "j100", "J0"})
        EXPECT_TRUE(IsSitePageName(key)) << key;
    for (const char* key : {"J", "J19a", "Jx1989", "index2", "my-index", "histories", "6021-1-89", ""})
        EXPECT_FALSE(IsSitePageName(key)) << key;
}

TEST(YearTable, CountsEachYearAscendingWithUnknownFirst) {
    const Models models = {MakeModel("a-89"), MakeModel("b-05"), MakeModel("c-89"), MakeModel("d"), MakeModel("e-00")};
    std::vector<std::pair<int, long>> rows;
    for (const YearRow& row : BuildYearTable(models)) rows.emplace_back(row.YearKey, row.count);
    EXPECT_EQ(rows, (std::vector<std::pair<int, long>>{{UnknownYear, 1}, {1989, 2}, {2000, 1}, {2005, 1}}));
}

// The sets table fills in the year a file name lacks, and only that one.
TEST(YearTable, TheSetsTableGivesTheYearsFileNamesLack) {
    const auto withSetYear = [](const char* name, int year) {
        auto model = std::make_shared<cls_LDrawModel>(*MakeModel(name));
        model->SetYear = year;
        return ModelPtr(model);
    };
    const Models models = {withSetYear("10182 - Cafe Corner", 2007), withSetYear("4939-07", 2000),
                           withSetYear("6080 - Kings Castle", 1984), withSetYear("1-1", 1900), MakeModel("d")};
    EXPECT_EQ(YearKeyOf(*models[0]), 2007);
    EXPECT_EQ(YearKeyOf(*models[1]), 2007) << "the file name's year wins";
    std::vector<std::pair<int, long>> rows;
    for (const YearRow& row : BuildYearTable(models)) rows.emplace_back(row.YearKey, row.count);
    EXPECT_EQ(rows, (std::vector<std::pair<int, long>>{{UnknownYear, 1}, {1900, 1}, {1984, 1}, {2007, 2}}));
}

using YearIndex = test::SiteTest;

// The sample site's golden files show the "unknown" row and its link to J100.htm;
// this shows that a name with a dash but no digits lands on that page too.
TEST_F(YearIndex, ModelsWithoutAYearAreListedOnJ100) {
    WriteYearIndexPage({MakeModel("castle"), MakeModel("b-05"), MakeModel("set-ab")}, site, false, host);
    const std::string unknownPage = Page("J100.htm");
    EXPECT_NE(unknownPage.find("</br><p>Year of release: unknown</p><p>No. of Sets: 2</p>\r\n"), std::string::npos);
    EXPECT_NE(unknownPage.find("<a href=\"castle.htm\">"), std::string::npos);
    EXPECT_NE(unknownPage.find("<a href=\"set-ab.htm\">"), std::string::npos);
    EXPECT_EQ(unknownPage.find("b-05"), std::string::npos);
}

}  // namespace
}  // namespace kestrum
