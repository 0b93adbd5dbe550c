#include "MiniGame/Fish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

TEST(Fish, RollsShareOutTheKindsByTheirChances) {
    // The last roll of each share, and the one after it.
    const std::map<int, FISH_ID> cases = {{0, FISH_0},  {9, FISH_0},  {10, FISH_1}, {29, FISH_1}, {30, FISH_2},
                                          {39, FISH_2}, {40, FISH_3}, {49, FISH_3}, {50, FISH_4}, {54, FISH_4},
                                          {55, FISH_5}, {69, FISH_5}, {70, FISH_6}, {79, FISH_6}, {80, FISH_7},
                                          {94, FISH_7}, {95, FISH_8}, {99, FISH_8}};
    for (auto [roll, id] : cases) {
        EXPECT_EQ(Fish::idForRoll(roll), id) << "roll " << roll;
    }
}

TEST(Fish, TableRowsCarryTheirKindValueAndWeight) {
    struct Row {
        FISH_ID id;
        FISH_KIND kind;
        int value;
        float swim;
        float weight;
    };
    const Row rows[] = {{FISH_0, FISH_KIND_POINTS, 2, 12.0f, 1.0f},   {FISH_3, FISH_KIND_SUB_TIME, 5, 12.0f, 1.0f},
                        {FISH_4, FISH_KIND_SUB_TIME, 10, 7.5f, 1.0f}, {FISH_5, FISH_KIND_ADD_TIME, 5, 10.5f, 1.0f},
                        {FISH_6, FISH_KIND_ADD_TIME, 10, 7.5f, 1.0f}, {FISH_8, FISH_KIND_POINTS, 7, 4.5f, 2.0f}};
    for (const Row& row : rows) {
        const _FishData& data = Fish::getData(row.id);
        EXPECT_EQ(data.id, row.id);
        EXPECT_EQ(data.kind, row.kind);
        EXPECT_EQ(data.value, row.value);
        EXPECT_FLOAT_EQ(data.swimTime, row.swim);
        EXPECT_FLOAT_EQ(data.weight, row.weight);
    }
    EXPECT_STREQ(Fish::getData(FISH_8).frame, "fishing_ani_fiah_09.png");
}

TEST(Fish, EveryThirdWaveBringsTwoOrThreeFish) {
    srand48(6);
    int seen[4] = {};
    for (int waves = 0; waves < 300; ++waves) {
        const int size = Fish::waveSize(waves);
        if (waves >= 1 && waves % 3 == 0) {
            ASSERT_TRUE(size == 2 || size == 3) << "wave " << waves;
        } else {
            ASSERT_EQ(size, 1) << "wave " << waves;
        }
        ++seen[size];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

namespace {

struct SpawnCase {
    float h;
    float lastHeight;
    float lastHalf;
    bool clearOfLast; // whether the sea leaves room to keep clear of the last fish
};

class FishSpawn : public ::testing::TestWithParam<SpawnCase> {};

} // namespace

TEST_P(FishSpawn, HeightLiesInTheSeaAndClearOfTheLastFishWhenThereIsRoom) {
    const SpawnCase& c = GetParam();
    srand48(6);
    for (int i = 0; i < 50; ++i) {
        const float y = Fish::spawnHeight(c.h, c.lastHeight, c.lastHalf);
        const float range = std::max(1.0f, 680.0f - c.h - 150.0f);
        ASSERT_GE(y, c.h / 2 + 100);
        ASSERT_LT(y, c.h / 2 + 100 + range);
        if (c.clearOfLast) {
            ASSERT_GE(std::fabs(y - c.lastHeight), c.lastHalf + c.h / 2) << "draw " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, FishSpawn,
                         ::testing::Values(
                             // The first fish of the round: nothing to keep clear of.
                             SpawnCase{60, 0, 0, true},
                             // A small fish beside a large one in mid-sea.
                             SpawnCase{50, 300, 60, true},
                             // A fish filling the sea exactly (no range left) and one taller than the sea.
                             SpawnCase{530, 0, 0, true}, SpawnCase{531, 0, 0, true}, SpawnCase{700, 0, 0, true},
                             // The last fish covers the whole sea: a height anyway, after bounded draws.
                             SpawnCase{80, 300, 400, false}, SpawnCase{530, 365, 265, false}));
