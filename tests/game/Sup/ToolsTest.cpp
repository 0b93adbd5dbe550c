/*
 * Checks the clock and random helpers of Tools against the C library's lrand48 sequence. The
 * random tests seed the generator, note the raw draws, seed it again alike and then compare each
 * helper's result with the formula applied to the same draw. This works as long as a helper takes
 * exactly one draw per call.
 */
#include "Sup/Tools.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

TEST(Tools, TimeComesFromTheEngineClock) {
    engine::Clock::instance().setFixed(1700000000);
    EXPECT_EQ(Tools::getCurrentTimeMS(), 1700000000000LL);
    Tools::initSrand();
    long first = lrand48();
    // The seed is the millisecond clock cut to its low 32 bits; the same seed must give the same
    // first draw.
    srand48(static_cast<long>(static_cast<uint32_t>(1700000000000LL)));
    EXPECT_EQ(first, lrand48());
    engine::Clock::instance().setReal();
}

TEST(Tools, RandomIsOffsetPlusDrawModuloCount) {
    srand48(99);
    long draws[20];
    for (long& draw : draws) {
        draw = lrand48();
    }
    srand48(99);
    for (long draw : draws) {
        EXPECT_EQ(Tools::random(5, 3), 5 + draw % 3);
    }
}

TEST(Tools, RandomOverAnEmptyRangeGivesTheOffset) {
    std::string line;
    engine::setLogSink([&](const std::string& l) { line = l; });
    // A count of 0 would mean a modulo by zero, so the offset comes back alone and a log line
    // tells of it.
    EXPECT_EQ(Tools::random(4, 0), 4);
    engine::setLogSink({});
    EXPECT_NE(line.find("random refused"), std::string::npos);
}

TEST(Tools, IndexFromDrawTruncatesScaledUnit) {
    struct Case {
        long draw;
        int n;
        int index;
    };
    // The index is the draw scaled to a unit u, times n, cut to an integer: 1073741824 gives u =
    // 0.5, and 0.5 * 10 gives 5. An n of 0 gives index 0.
    const Case cases[] = {
        {0, 10, 0},          {1073741824, 10, 5}, // u = 0.5
        {1073740000, 2, 0},                       // below one half: the lower choice
        {1073741823, 2, 1},                       // in single precision this draw already reaches one half
        {2147483647, 10, 9},                      // the topmost draws give u >= 1: kept to the last choice
        {2147483647, 1, 0},  {12345, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tools::indexFromDraw(c.draw, c.n), c.index) << c.draw << " of " << c.n;
    }
}

TEST(Tools, RandomIndexUsesTheSinglePrecisionUnit) {
    srand48(2024);
    long draws[50];
    for (long& draw : draws) {
        draw = lrand48();
    }
    srand48(2024);
    for (long draw : draws) {
        float u = static_cast<float>(draw) * 4.656613e-10f;
        EXPECT_EQ(Tools::randomIndex(7), static_cast<int>(std::trunc(u * 7.0f)));
    }
    srand48(2024);
    EXPECT_FLOAT_EQ(Tools::randomUnit(), static_cast<float>(draws[0]) * 4.656613e-10f);
}
