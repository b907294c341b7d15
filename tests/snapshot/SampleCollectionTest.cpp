/*
 * Checks the shipped example models. Each .mpd file under examples/collection must build from its
 * own sub-files alone, with no missing or circular parts and more than 50 world triangles, and
 * must open with a FILE line and carry an Author line. Counters gathered across the loop then
 * check the set as a whole: its size, several years, keys with no year, a Peeron reference and a
 * title with non-ASCII bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

TEST(SampleCollection, EveryModelDrawsWithoutALibraryAndTogetherTheyShowWhatTheSiteOffers) {
    std::set<std::string> years;
    int models = 0, withoutYear = 0, withPeeron = 0, withWideTitle = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KESTRUM_SOURCE_DIR) + "/examples/collection")) {
        if (entry.path().extension() != ".mpd") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++models;
        const std::string text = kestrum::test::ReadFile(entry.path().string());
        const BuiltScene built = BuildFromText(text);
        EXPECT_EQ(built.missingParts, std::vector<std::string>{});
        EXPECT_TRUE(built.circularParts.empty());
        EXPECT_GT(InWorld(built.scene).triangles.size(), 50u);
        EXPECT_TRUE(text.starts_with("0 FILE "));
        EXPECT_NE(text.find("\n0 Author: "), std::string::npos);
        // The year is the key's suffix of "-" and two digits.
        const std::string key = entry.path().stem().string();
        // A stem such as "castle-85" has size 9 and a '-' at index 6, so "85" is recorded; a stem
        // of three characters or fewer counts as having no year.
        if (key.size() > 3 && key[key.size() - 3] == '-')
            years.insert(key.substr(key.size() - 2));
        else
            ++withoutYear;
        withPeeron += text.find("Peeron: ") != std::string::npos;
        // The title is the second line, because the first is the FILE line; if the text had no
        // newline, npos plus one would wrap to 0.
        const std::size_t titleStart = text.find('\n') + 1;
        const std::string title = text.substr(titleStart, text.find('\n', titleStart) - titleStart);
        // Any byte of 0x80 or above marks a title holding non-ASCII text.
        withWideTitle +=
            std::any_of(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    EXPECT_GE(models, 8);
    EXPECT_LE(models, 12);
    // Years are a set of two-digit suffixes, so two models sharing a year add only one.
    EXPECT_GE(years.size(), 3u);
    EXPECT_GE(withoutYear, 1);
    EXPECT_GE(withPeeron, 1);
    EXPECT_GE(withWideTitle, 1);
}

}  // namespace
}  // namespace kestrum::snapshot::test
