#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

const std::filesystem::path kCollection = std::filesystem::path(KESTRUM_SOURCE_DIR) / "examples" / "collection";

std::vector<std::filesystem::path> SampleModels() {
    std::vector<std::filesystem::path> models;
    for (const auto& entry : std::filesystem::directory_iterator(kCollection))
        if (entry.path().extension() == ".mpd") models.push_back(entry.path());
    return models;
}

// The year suffix of a model's key: "-" and two digits at its end.
std::string YearSuffix(const std::filesystem::path& model) {
    const std::string key = model.stem().string();
    if (key.size() < 3 || key[key.size() - 3] != '-') return {};
    return key.substr(key.size() - 2);
}

TEST(SampleCollection, EveryModelDrawsWithoutAPartsLibrary) {
    for (const auto& model : SampleModels()) {
        const BuiltScene built = BuildFromText(kestrum::test::ReadFile(model.string()));
        EXPECT_TRUE(built.missingParts.empty()) << model << " misses " << built.missingParts.front();
        EXPECT_TRUE(built.circularParts.empty()) << model;
        EXPECT_GT(built.scene.triangles.size(), 50u) << model;
    }
}

TEST(SampleCollection, OffersWhatTheSiteShows) {
    const std::vector<std::filesystem::path> models = SampleModels();
    EXPECT_GE(models.size(), 8u);
    EXPECT_LE(models.size(), 12u);
    std::set<std::string> years;
    int withoutYear = 0, withPeeron = 0, withWideTitle = 0;
    for (const auto& model : models) {
        const std::string text = kestrum::test::ReadFile(model.string());
        EXPECT_TRUE(text.starts_with("0 FILE ")) << model;
        EXPECT_NE(text.find("\n0 Author: "), std::string::npos) << model;
        const std::string year = YearSuffix(model);
        if (year.empty()) ++withoutYear;
        else years.insert(year);
        if (text.find("Peeron: ") != std::string::npos) ++withPeeron;
        const std::size_t titleStart = text.find('\n') + 1;
        const std::string title = text.substr(titleStart, text.find('\n', titleStart) - titleStart);
        if (std::any_of(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            ++withWideTitle;
    }
    EXPECT_GE(years.size(), 3u);
    EXPECT_GE(withoutYear, 1);
    EXPECT_GE(withPeeron, 1);
    EXPECT_GE(withWideTitle, 1);
}

}  // namespace
}  // namespace kestrum::snapshot::test
