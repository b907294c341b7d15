#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "fuzz/FuzzTargets.h"

namespace {

// KESTRUM_FUZZ_TARGET, set by the build, names the check this program runs.
auto CheckOfThisProgram() {
    for (const kestrum::fuzz::FuzzTarget& target : kestrum::fuzz::kFuzzTargets)
        if (target.name == KESTRUM_FUZZ_TARGET) return target.check;
    std::fprintf(stderr, "no fuzz target is named %s\n", KESTRUM_FUZZ_TARGET);
    std::abort();
}

}  // namespace

// A broken invariant aborts, which libFuzzer reports as a crash and keeps the input of.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto check = CheckOfThisProgram();
    try {
        check(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "broken invariant: %s\n", error.what());
        std::abort();
    }
    return 0;
}
