/*
 * Tests the build record. Made notes which state of a model an output was made from, Text and
 * FromText carry the record between runs, and MustMake weighs the record against the output's
 * time-stamp state. Models come from Model with a key, a size and a last identity value, the
 * middle one fixed.
 */
#include <gtest/gtest.h>

#include "catalogue/BuildRecord.h"
#include "platform/RunError.h"

namespace kestrum {
namespace {

using Output = BuildRecord::Output;

// Only size and the last value vary here; models differing in either are different states of one
// key.
ModelPtr Model(const std::string& key, std::int64_t size, std::int64_t changed = 1) {
    auto model = std::make_shared<cls_LDrawModel>();
    model->strMPDFileName = key;
    model->identity = {size, 1'700'000'000'000'000'000, changed};
    return model;
}

// The time stamps' word stands where they say "make it"; where they say
// "current", the record may still know better.
TEST(BuildRecord, AnOutputIsMadeAgainWhenItWasMadeFromAnotherStateOfItsModel) {
    BuildRecord record;
    const ModelPtr town = Model("Town", 30), castle = Model("Castle", 40);
    record.Made(Output::Page, *town);
    record.Made(Output::Picture, *castle);
    // Through text and back, so every check below is on the reloaded copy.
    BuildRecord kept = BuildRecord::FromText(record.Text());

    EXPECT_TRUE(kept.MustMake(Output::Page, *town, OutputState::Missing));
    EXPECT_TRUE(kept.MustMake(Output::Page, *town, OutputState::Outdated));
    EXPECT_FALSE(kept.MustMake(Output::Page, *town, OutputState::Current));
    // Same key but size 31 instead of 30, so the record overrules the Current time stamps.
    EXPECT_TRUE(kept.MustMake(Output::Page, *Model("Town", 31), OutputState::Current)) << "saved since";
    EXPECT_TRUE(kept.MustMake(Output::Page, *Model("Town", 30, 2), OutputState::Current)) << "copied in with cp -p";
    EXPECT_FALSE(kept.MustMake(Output::Page, *castle, OutputState::Current)) << "no record: time stamps decide";
    EXPECT_FALSE(kept.MustMake(Output::Picture, *castle, OutputState::Current));
    EXPECT_FALSE(kept.Changed());
    EXPECT_EQ(kept.Text(), record.Text());
}

// Two files with one key take turns at their page; only the first is held to the record.
TEST(BuildRecord, OfModelsWithOneKeyOnlyTheFirstIsHeldToTheRecord) {
    BuildRecord record;
    const ModelPtr first = Model("Town", 30), second = Model("Town", 99);
    // Both share the key Town. After both are Made, the second, size 99, still follows the time
    // stamps: Current gives false and Outdated gives true.
    record.KnowModels({first, second});
    record.Made(Output::Page, *first);
    record.Made(Output::Page, *second);
    EXPECT_FALSE(record.MustMake(Output::Page, *first, OutputState::Current));
    EXPECT_FALSE(record.MustMake(Output::Page, *second, OutputState::Current));
    EXPECT_TRUE(record.MustMake(Output::Page, *second, OutputState::Outdated));
}

TEST(BuildRecord, ATextThatIsNoRecordIsRefused) {
    // Refused: empty text, a row with no header line, and a row of four fields under a header
    // naming five.
    for (const char* text : {"", "page\tTown\t1\t2\t3\n",
                             "# Kestrum build record: output, model, size, modified ns, "
                             "changed ns\npage\tTown\t1\t2\n"})
        EXPECT_THROW(BuildRecord::FromText(text), ValueError) << text;
}

}  // namespace
}  // namespace kestrum
