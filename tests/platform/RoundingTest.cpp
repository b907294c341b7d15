/*
 * Pins down half-to-even rounding and the whole-number progress percentages that agree with it.
 */
#include <gtest/gtest.h>

#include "platform/Rounding.h"

namespace kestrum {
namespace {

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(37.5), 38);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(2.5001), 3);
}

TEST(ProgressPercent, FollowsTheModelsDone) {
    std::vector<int> eight;
    for (int done = 1; done <= 8; ++done) eight.push_back(ProgressPercent(done, 8));
    // With eight models, 1/8 is 12.5 and gives 12, while 3/8 is 37.5 and gives 38; halves go to
    // the even neighbour.
    EXPECT_EQ(eight, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    EXPECT_EQ(ProgressPercent(1, 3), 33);
    EXPECT_EQ(ProgressPercent(2, 3), 67);
    EXPECT_EQ(ProgressPercent(3, 3), 100);
}

}  // namespace
}  // namespace kestrum
