/*
 * Replays every kept fuzz input through its target's check as an ordinary GoogleTest case, one per
 * entry in kFuzzTargets. KeptInputs collects the regular files in the target's seeds and
 * regressions folders under the source tree and sorts them. A target with no inputs fails; an
 * exception from a check becomes a failure tagged with the input's path, and the loop moves on to
 * the next input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// The inputs kept for a target: its seeds and the inputs that once broke it.
std::vector<fs::path> KeptInputs(std::string_view target) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"seeds", "regressions"}) {
        const fs::path folder = fs::path(KESTRUM_SOURCE_DIR) / "fuzz" / kind / target;
        // A missing folder is skipped, so a target may have seeds only, regressions only, or
        // neither.
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    // directory_iterator gives no fixed order; sorting keeps the replay order the same on each
    // run.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class Replay : public testing::TestWithParam<fuzz::FuzzTarget> {};

}  // namespace
}  // namespace kestrum

namespace kestrum::fuzz {
// Names the target in test output.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }
}  // namespace kestrum::fuzz

namespace kestrum {
namespace {

TEST_P(Replay, EveryKeptInputKeepsTheInvariants) {
    const std::vector<fs::path> inputs = KeptInputs(GetParam().name);
    // EXPECT, not ASSERT, so the loop below still runs and reports as well.
    EXPECT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        try {
            GetParam().check(test::ReadFile(input.string()));
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// The name generator makes each instance's test name the target's name.
INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(fuzz::kFuzzTargets),
                         [](const testing::TestParamInfo<fuzz::FuzzTarget>& target) {
                             return std::string(target.param.name);
                         });

}  // namespace
}  // namespace kestrum
