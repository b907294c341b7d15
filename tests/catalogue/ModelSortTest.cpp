/*
 * Checks SortModelList, which reorders a Models list in place by the bytes of each model's
 * strMPDFileName. ModelsNamed stores each model's input index as its title, so TitlesOf shows
 * where models with equal names ended up. Pointer comparisons show that the same shared models are
 * moved.
 */
#include "site/ModelSort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrum {
namespace {

using Names = std::vector<std::string>;

// Each model carries its place in the unsorted list as its title, so the
// order of models with equal names can be checked.
Models ModelsNamed(const Names& names) {
    Models models;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto model = std::make_shared<cls_LDrawModel>();
        model->strMPDFileName = names[i];
        model->strModelName = std::to_string(i);
        models.push_back(model);
    }
    return models;
}

Names NamesOf(const Models& models) {
    Names names;
    for (const ModelPtr& model : models) names.push_back(model->strMPDFileName);
    return names;
}

Names TitlesOf(const Models& models) {
    Names titles;
    for (const ModelPtr& model : models) titles.push_back(model->strModelName);
    return titles;
}

// Read as numbers, 9-1 would come first; by character code '1' is below '9', so 10-1 leads.
TEST(ModelSort, ComparesByCharacterCodeNotAsNumbersOrByLocale) {
    Models models = ModelsNamed({"b", "A", "a", "10-1", "9-1"});
    SortModelList(models);
    EXPECT_EQ(NamesOf(models), (Names{"10-1", "9-1", "A", "a", "b"}));
}

// 'B' and 'T' are below every lower-case letter, and "town" ends where "town-1" goes on, so "town"
// comes first.
TEST(ModelSort, PutsUpperCaseBeforeLowerCaseAndAPrefixFirst) {
    Models models = ModelsNamed({"town", "a", "B", "town-1", "Town"});
    SortModelList(models);
    EXPECT_EQ(NamesOf(models), (Names{"B", "Town", "a", "town", "town-1"}));
}

// UTF-8 lead bytes are all above 0x7F, so comparing bytes puts these names after every ASCII name
// and keeps them in code point order.
TEST(ModelSort, PutsNonAsciiNamesByCodePointAfterAscii) {
    Models models = ModelsNamed({"\xC3\x89" "clair", "zebra", "\xC3\xA0 la carte", "Zebra"});
    SortModelList(models);
    EXPECT_EQ(NamesOf(models), (Names{"Zebra", "zebra", "\xC3\x89" "clair", "\xC3\xA0 la carte"}));
}

TEST(ModelSort, KeepsModelsWithEqualNamesInTheirOrder) {
    Models models = ModelsNamed({"b", "a", "b", "a", "b"});
    SortModelList(models);
    EXPECT_EQ(NamesOf(models), (Names{"a", "a", "b", "b", "b"}));
    // Titles 1 and 3 are the places the two "a" names had, so equal names keep their input order.
    EXPECT_EQ(TitlesOf(models), (Names{"1", "3", "0", "2", "4"}));
}

TEST(ModelSort, LeavesOneModelAndNoModelsAsTheyAre) {
    Models one = ModelsNamed({"only"});
    const ModelPtr before = one[0];
    SortModelList(one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], before);

    Models none;
    SortModelList(none);
    EXPECT_TRUE(none.empty());
}

TEST(ModelSort, MovesTheSharedModelsThemselves) {
    Models models = ModelsNamed({"b", "a"});
    const ModelPtr a = models[1];
    SortModelList(models);
    EXPECT_EQ(models[0], a);
}

}  // namespace
}  // namespace kestrum
