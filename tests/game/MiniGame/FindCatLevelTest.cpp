/*
 * Pins down the difficulty table of find the cat together with its layout and swap helpers.
 * Parameterised cases ask for a round's row and compare its fields, while the plain tests call the
 * static helpers directly, without a scene. The random draws are seeded first, so that a run
 * repeats the same swaps.
 */
#include "MiniGame/FindCatLevel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

struct RoundCase {
    int round;
    int boxes;
    int swaps;
    float swapTime;
    int stars;
};

class FindCatLevelRound : public ::testing::TestWithParam<RoundCase> {};

} // namespace

TEST_P(FindCatLevelRound, RoundPlaysItsRow) {
    const RoundCase& c = GetParam();
    const FindCatLevel& row = FindCatLevel::forRound(c.round);
    EXPECT_EQ(row.boxes, c.boxes);
    EXPECT_EQ(row.swaps, c.swaps);
    EXPECT_FLOAT_EQ(row.swapTime, c.swapTime);
    EXPECT_EQ(row.stars, c.stars);
}

// The edges of every band of the table, and rounds past its end.
INSTANTIATE_TEST_SUITE_P(
    Table, FindCatLevelRound,
    ::testing::Values(RoundCase{1, 2, 1, 0.75f, 1}, RoundCase{3, 2, 3, 0.75f, 1}, RoundCase{4, 2, 3, 0.75f, 2},
                      RoundCase{5, 2, 4, 0.75f, 2}, RoundCase{6, 3, 4, 0.5f, 2}, RoundCase{7, 3, 4, 0.5f, 3},
                      RoundCase{8, 3, 5, 0.5f, 3}, RoundCase{13, 3, 5, 0.5f, 3}, RoundCase{14, 3, 6, 0.5f, 3},
                      RoundCase{15, 3, 6, 0.5f, 3}, RoundCase{16, 4, 6, 0.3f, 4}, RoundCase{18, 4, 6, 0.3f, 4},
                      RoundCase{19, 4, 7, 0.3f, 4}, RoundCase{25, 4, 7, 0.3f, 4}, RoundCase{26, 4, 8, 0.3f, 4},
                      RoundCase{29, 4, 8, 0.3f, 4}, RoundCase{30, 4, 8, 0.3f, 5}, RoundCase{31, 4, 8, 0.3f, 5},
                      RoundCase{500, 4, 8, 0.3f, 5}, RoundCase{0, 2, 1, 0.75f, 1}));

TEST(FindCatLevel, SlotsAndScaleFollowTheBoxCount) {
    const engine::Size window{640, 1000};
    auto two = FindCatLevel::slots(2, window);
    EXPECT_EQ(two[0], engine::Vec2(160, 400));
    EXPECT_EQ(two[1], engine::Vec2(480, 400));
    auto three = FindCatLevel::slots(3, window);
    EXPECT_EQ(three[2], engine::Vec2(320, 600));
    auto four = FindCatLevel::slots(4, window);
    EXPECT_EQ(four[0], engine::Vec2(128, 200));
    EXPECT_EQ(four[3], engine::Vec2(512, 600));
    EXPECT_FLOAT_EQ(FindCatLevel::layerScale(2), 1.0f);
    EXPECT_FLOAT_EQ(FindCatLevel::layerScale(3), 0.9f);
    EXPECT_FLOAT_EQ(FindCatLevel::layerScale(4), 0.8f);
    // Slots 0 and 1 share one order, above that of slot 2, which stands higher up (y 600 with
    // three boxes).
    EXPECT_EQ(FindCatLevel::slotZOrder(0), FindCatLevel::slotZOrder(1));
    EXPECT_GT(FindCatLevel::slotZOrder(1), FindCatLevel::slotZOrder(2));
}

TEST(FindCatLevel, FirstSwapMovesTheCatsBoxAndSwapsNeverPairASlotWithItself) {
    srand48(6);
    for (int boxes = 2; boxes <= 4; ++boxes) {
        for (int cat = 0; cat < boxes; ++cat) {
            // With 0 swaps done the pair must start with the cat's slot, so the cat never sits out
            // the first swap.
            auto [a, b] = FindCatLevel::drawSwap(0, cat, boxes);
            EXPECT_EQ(a, cat);
            EXPECT_NE(b, cat);
            EXPECT_LT(b, boxes);
        }
    }
    // Later swaps reach every pair of the four slots, the cat's or not.
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 400; ++i) {
        auto [a, b] = FindCatLevel::drawSwap(1, 0, 4);
        ASSERT_NE(a, b);
        ASSERT_GE(a, 0);
        ASSERT_LT(b, 4);
        seen.insert({a, b});
    }
    // Order counts within a pair, so four slots give 4 * 3 = 12 of them, and 400 draws leave ample
    // room to meet each one.
    EXPECT_EQ(seen.size(), 12U);
}
