/*
 * Checks how SupUtils turns text into engine values and back. Brace-enclosed points, sizes,
 * rectangles and lists go in as literal strings, and the parsed result is compared whole; points
 * and durations are also written out as text. The cases are plain input and output, except for the
 * current-time test, which first fixes the time zone and the shared engine clock that the result
 * depends on.
 */
#include "Sup/SupUtils.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using sup::SupUtils;

TEST(SupUtils, ReadsBracedPointsSizesAndRects) {
    EXPECT_EQ(SupUtils::toPoint("{10,20}"), engine::Vec2(10, 20));
    EXPECT_EQ(SupUtils::toPoint("{1.5,-2}"), engine::Vec2(1.5f, -2));
    EXPECT_EQ(SupUtils::toPoint(""), engine::Vec2());
    EXPECT_EQ(SupUtils::toPoint(nullptr), engine::Vec2());
    // A component that is no number, or is missing, reads as 0 without spoiling its neighbours.
    EXPECT_EQ(SupUtils::toPoint("{7,x}"), engine::Vec2(7, 0));
    EXPECT_EQ(SupUtils::toSize("{64,32}"), engine::Size(64, 32));
    EXPECT_EQ(SupUtils::toCCSize("{3,4}"), engine::Size(3, 4));
    EXPECT_EQ(SupUtils::toRect("{1,2,3,4}"), engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(SupUtils::toRect("{1,2}"), engine::Rect(1, 2, 0, 0));
}

TEST(SupUtils, PointTextRoundTrips) {
    EXPECT_EQ(SupUtils::pointToString({1.5f, -2}), "{1.500000,-2.000000}");
    EXPECT_EQ(SupUtils::toPoint(SupUtils::pointToString({3.25f, 8}).c_str()), engine::Vec2(3.25f, 8));
}

TEST(SupUtils, FormatsDurations) {
    struct Case {
        int seconds;
        const char* hours;
        const char* minutes;
        const char* secondsText;
    };
    // Hours are not wrapped into days: 360000 s is 100 h. Minutes and seconds are remainders, so
    // 3599 s gives 59 and 59, and a negative duration counts as zero.
    const Case cases[] = {
        {3599, "00", "59", "59"},    {61, "00", "01", "01"}, {25200, "07", "00", "00"},
        {360000, "100", "00", "00"}, {-5, "00", "00", "00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SupUtils::toStringForHourTime(c.seconds), c.hours) << c.seconds;
        EXPECT_EQ(SupUtils::toStringForMinuteTime(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(SupUtils::toStringForSecondTime(c.seconds), c.secondsText) << c.seconds;
    }
}

TEST(SupUtils, CurrentTimeIsLocalTimeDigits) {
    // The digits are in local time, so the zone has to be set before the clock value can have one
    // expected text.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Clock::instance().setFixed(1700000000); // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(SupUtils::getcurrTime(), "20231114221320");
    engine::Clock::instance().setReal();
}

TEST(SupUtils, SplitsBraceLists) {
    using Ints = std::vector<int>;
    EXPECT_EQ(SupUtils::SplitStringToInt("{3,5,7}", ","), (Ints{3, 5, 7}));
    // An empty piece still counts as an element, with the value 0.
    EXPECT_EQ(SupUtils::SplitStringToInt("{1,,3}", ","), (Ints{1, 0, 3}));
    EXPECT_EQ(SupUtils::SplitStringToInt("{-1,105,+3}", ","), (Ints{-1, 105, 3}));
    // The list ends at the first closing brace; without one, as in the next case, it runs to the
    // end of the text.
    EXPECT_EQ(SupUtils::SplitStringToInt("{4,5}tail}", ","), (Ints{4, 5}));
    EXPECT_EQ(SupUtils::SplitStringToInt("{1,2,", ","), (Ints{1, 2, 0}));
    EXPECT_EQ(SupUtils::SplitStringToInt("{x7}", ","), (Ints{0}));
    // The opening brace must be the very first character, so even a leading space gives an empty
    // list.
    for (const char* empty : {"", "{}", "3,5", " {3}"}) {
        EXPECT_TRUE(SupUtils::SplitStringToInt(empty, ",").empty()) << '"' << empty << '"';
    }
    EXPECT_EQ(SupUtils::SplitString("{a;;b}", ";;"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SupUtils::SplitStringToFloat("{0.5,x,2}", ","), (std::vector<float>{0.5f, 0.0f, 2.0f}));
}
