#pragma once

#include <string_view>

namespace kestrum::fuzz {

// Each check feeds one input, any bytes at all, to a part of the program and
// throws BrokenInvariant when the result breaks a property that must hold for
// every input. libFuzzer runs them on made-up inputs (fuzz/FuzzEntry.cpp); the
// test suite replays the seeds and every input that ever broke one.

// The line reader, the header readers and the decoding of model text.
void CheckHeaderReader(std::string_view input);
// The year rules, the year table and the model sort; each line is a model's key.
void CheckYearsAndSort(std::string_view input);
// The text and links of the pages: HtmlText, HtmlFileName, UrlText, ModelPageLink, ShownText.
void CheckPageText(std::string_view input);
// The stand-in renderer's model reading and scene building, without a parts library.
void CheckSnapshotScene(std::string_view input);

struct FuzzTarget {
    std::string_view name;  // of its program fuzz_<name> and its folders under fuzz/seeds and fuzz/regressions
    void (*check)(std::string_view input);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"header", CheckHeaderReader},
    {"years", CheckYearsAndSort},
    {"text", CheckPageText},
    {"snapshot", CheckSnapshotScene},
};

}  // namespace kestrum::fuzz
