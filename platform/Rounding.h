#pragma once

#include <cmath>

namespace kestrum {

// Nearest whole number, halves to the even neighbour (12.5 gives 12, 37.5 gives 38):
// lrint rounds so under the default floating-point rounding mode, which nothing here changes.
inline long RoundHalfEven(double value) { return std::lrint(value); }

// A stage's bar value after `done` of `total` steps.
inline int ProgressPercent(long done, long total) {
    if (total <= 0) return 100;
    return static_cast<int>(RoundHalfEven(100.0 * static_cast<double>(done) / static_cast<double>(total)));
}

}  // namespace kestrum
