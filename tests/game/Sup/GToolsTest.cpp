/*
 * Checks the GTools helpers that need no scene: time text, list search, random draws, string
 * splitting and reading a pixel. They are called directly, without a fixture. The clock, the time
 * zone and the lrand48 generator belong to the process, so the tests that depend on them set them
 * first. The two splitting functions look alike but differ on trailing pieces and long separators,
 * and their tests pin both behaviours.
 */
#include "Sup/GTools.h"

#include "support/LogCapture.h"

#include "engine/core/Clock.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

using Strings = std::vector<std::string>;

TEST(GTools, IntToTimeShowsMinutesModuloAnHour) {
    // 3605 s is 60 minutes and 5 seconds; the hour is dropped, which leaves "0:05". Seconds are
    // padded to two digits, minutes are not.
    const std::pair<int, const char*> cases[] = {{125, "2:05"}, {3605, "0:05"}, {59, "0:59"}, {600, "10:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(GTools::intToTime(seconds), text) << seconds;
    }
}

TEST(GTools, TimeComesFromTheEngineClock) {
    // The text shows local hours, so the zone is fixed, and tzset makes the C library take it up
    // before the first conversion.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Clock::instance().setFixed(1700000000); // 22:13 UTC
    EXPECT_EQ(GTools::currentMachineTime(), 1700000000);
    EXPECT_EQ(GTools::currentTime(), "22/13");
    // Ending a pop-up ad stores the current clock time, which the next line reads back.
    GTools::instance()->endRandomPopAd();
    EXPECT_EQ(GTools::instance()->getLastRandomPopAdTime(), 1700000000);
    EXPECT_TRUE(GTools::instance()->canShowRandomPopAd());
    // The clock is shared, so later tests would otherwise stay at the fixed second.
    engine::Clock::instance().setReal();
}

TEST(GTools, FindValueInListGivesFirstIndex) {
    const std::vector<int> list = {4, 9, 4};
    EXPECT_EQ(GTools::findValueInList(list, 4), 0);
    EXPECT_EQ(GTools::findValueInList(list, 9), 1);
    EXPECT_EQ(GTools::findValueInList(list, 5), -1);
    EXPECT_EQ(GTools::findValueInList({}, 5), -1);
}

TEST(GTools, RandomIndexFromListDrawsDistinctIndices) {
    const std::vector<int> list = {10, 20, 30, 40, 50};
    // The count must be smaller than the list. Asking for all five indices already gives an empty
    // result, as does asking for more.
    EXPECT_TRUE(GTools::randomIndexFromList(list, 5).empty());
    EXPECT_TRUE(GTools::randomIndexFromList(list, 6).empty());
    EXPECT_TRUE(GTools::randomIndexFromList({}, 0).empty());
    // A fixed seed makes the twenty rounds the same in every run.
    srand48(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> indices = GTools::randomIndexFromList(list, 4);
        ASSERT_EQ(indices.size(), 4u);
        std::set<int> distinct(indices.begin(), indices.end());
        // A set drops repeats, so four entries prove that the four indices differ. Its first and
        // last entries are the smallest and largest index.
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_GE(*distinct.begin(), 0);
        EXPECT_LT(*distinct.rbegin(), 5);
    }
}

TEST(GTools, RandomIndexFromListFollowsTheDrawOrder) {
    srand48(11);
    std::vector<int> expected;
    // The same draw done by hand: take lrand48() modulo the list size and draw again when the
    // index is already there. One extra or missing draw in GTools would shift the sequence and
    // fail the comparison.
    while (expected.size() < 3) {
        int index = static_cast<int>(lrand48() % 4);
        if (GTools::findValueInList(expected, index) < 0) {
            expected.push_back(index);
        }
    }
    // Seeding again restarts the sequence that the loop above used.
    srand48(11);
    EXPECT_EQ(GTools::randomIndexFromList({1, 2, 3, 4}, 3), expected);
}

TEST(GTools, SplitKeepsEveryPiece) {
    EXPECT_EQ(GTools::split("a,b", ","), (Strings{"a", "b"}));
    // An empty piece after the last separator is kept, and an empty text gives one empty piece.
    EXPECT_EQ(GTools::split("a,b,", ","), (Strings{"a", "b", ""}));
    EXPECT_EQ(GTools::split("", ","), (Strings{""}));
    EXPECT_EQ(GTools::split("a<>b<><>c", "<>"), (Strings{"a", "b", "", "c"}));
    // An empty separator gives no pieces at all, not the whole text.
    EXPECT_TRUE(GTools::split("abc", "").empty());
}

TEST(GTools, SplitStringConsumesTheText) {
    // Unlike split, nothing is added once the text is used up, so the trailing separator leaves no
    // empty piece. Empty pieces in the middle stay.
    EXPECT_EQ(GTools::splitString("a,b,", ","), (Strings{"a", "b"}));
    EXPECT_EQ(GTools::splitString("a,,b", ","), (Strings{"a", "", "b"}));
    EXPECT_EQ(GTools::splitString("", ","), (Strings{}));
    // Only the first byte of a longer separator is skipped.
    EXPECT_EQ(GTools::splitString("a<>b", "<>"), (Strings{"a", ">b"}));
    EXPECT_TRUE(GTools::splitString("abc", "").empty());
}

TEST(GTools, GetStrInPatternStringPicksOnePiece) {
    EXPECT_EQ(GTools::getStrInPatternString("a_b_c", "_", 2), "c");
    EXPECT_EQ(GTools::getStrInPatternString("a_b_c", "_", 0), "a");
    // An index past the last piece or below zero gives an empty string.
    EXPECT_EQ(GTools::getStrInPatternString("a_b_c", "_", 3), "");
    EXPECT_EQ(GTools::getStrInPatternString("a_b_c", "_", -1), "");
}

TEST(GTools, SpriteColorIsThePixelOneLeftAndOneUpOfThePoint) {
    engine::Image image(3, 2, false);
    image.setPixel(0, 0, {10, 20, 30, 40});
    image.setPixel(2, 1, {50, 60, 70, 80});
    struct Case {
        // The coordinates lose their fraction and then 1 is taken off: (1.9, 1.9) reads pixel (0,
        // 0), and (3, 2) reads (2, 1), the last pixel of the 3 x 2 image.
        engine::Vec2 point;
        engine::Color4B color;
    };
    const Case cases[] = {
        {{1, 1}, {10, 20, 30, 40}},
        {{1.9f, 1.9f}, {10, 20, 30, 40}},
        {{3, 2}, {50, 60, 70, 80}},
        // Column -1, row -1 and past the last column or row: outside, so transparent.
        {{0, 1}, {0, 0, 0, 0}},
        {{1, 0}, {0, 0, 0, 0}},
        {{4, 1}, {0, 0, 0, 0}},
        {{1, 3}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GTools::getSpriteColor4BByPixel(image, c.point), c.color) << c.point.x << ", " << c.point.y;
    }
}

TEST(GTools, SpriteColorOutsideTheImageIsLogged) {
    support::LogCapture log;
    (void)GTools::getSpriteColor4BByPixel(engine::Image(2, 2, false), {0, 0});
    EXPECT_EQ(log.lines(), Strings{"GTOOLS: pixel (-1, -1) outside the 2 x 2 image: transparent instead"});
}
