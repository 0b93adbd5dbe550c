/*
 * Checks that one seed restarts both the shared Random instance and the C library's lrand48(), and
 * that uniformInt() draws from a range including both ends. The tests that draw numbers seed
 * first, because the generator state is shared between them.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

using engine::Random;

namespace {

struct Draws {
    std::vector<int> uniform;
    std::vector<long> lrand;
};

Draws drawAfterSeed(uint32_t seed) {
    Random& random = Random::instance();
    random.seed(seed);
    Draws draws;
    for (int i = 0; i < 100; ++i) {
        draws.uniform.push_back(random.uniformInt(-1000, 1000));
        // Nothing here calls srand48, so repeating these values depends on Random::seed()
        // resetting that generator too.
        draws.lrand.push_back(lrand48());
    }
    return draws;
}

} // namespace

TEST(Random, SameSeedRepeatsBothGenerators) {
    Draws first = drawAfterSeed(12345);
    Draws again = drawAfterSeed(12345);
    Draws other = drawAfterSeed(54321);
    EXPECT_EQ(first.uniform, again.uniform);
    EXPECT_EQ(first.lrand, again.lrand);
    EXPECT_NE(first.uniform, other.uniform);
    EXPECT_NE(first.lrand, other.lrand);
}

TEST(Random, UniformIntIncludesBothEnds) {
    struct Range {
        int low;
        int high;
    };
    for (Range range : {Range{1, 3}, Range{-2, 0}, Range{0, 1}, Range{7, 7}}) {
        Random::instance().seed(7);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            int value = Random::instance().uniformInt(range.low, range.high);
            ASSERT_GE(value, range.low);
            ASSERT_LE(value, range.high);
            seen.insert(value);
        }
        // Both ends count, so -2..0 must give 0 - (-2) + 1 = 3 different values, and 7..7 just
        // one.
        EXPECT_EQ(seen.size(), static_cast<size_t>(range.high - range.low + 1)) << range.low << ".." << range.high;
    }
}

// The width of this range does not fit in an int, so computing high - low in int would overflow.
TEST(Random, UniformIntCoversTheWholeIntRange) {
    Random::instance().seed(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        int value = Random::instance().uniformInt(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomDeathTest, UniformIntRejectsAnEmptyRange) {
    EXPECT_DEATH((void)Random::instance().uniformInt(2, 1), "low must not exceed high");
}
