/*
 * Checks the number formatting of Utils and its day stamps, which are texts of year, day of the
 * year and time. The plain tests compare tables of inputs and texts. The stamp tests first set the
 * shared engine clock to a local date, then write a stamp or measure the distance from a given
 * stamp to that moment. The fixture gives the real clock back after each of them.
 */
#include "Sup/Utils.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <climits>

using engine::Clock;

namespace {

// Fixes the engine clock at a local date and time.
void setNow(int year, int month, int day, int hour, int minute, int second) {
    // Going through local time keeps the expected stamps the same in whatever time zone the tests
    // run.
    Clock::instance().setFixed(Clock::fromLocalTime({year, month, day, hour, minute, second}));
}

class UtilsTest : public testing::Test {
protected:
    // The clock is shared by the whole process, so a fixed time left behind would leak into later
    // tests.
    void TearDown() override { Clock::instance().setReal(); }
};

} // namespace

TEST(Utils, ReadsAndWritesDecimalIntegers) {
    EXPECT_EQ(Utils::toStringFromInt(0), "0");
    EXPECT_EQ(Utils::toStringFromInt(-5), "-5");
    EXPECT_EQ(Utils::toStringFromInt(INT_MAX), "2147483647");

    // Reading skips leading spaces, takes a sign and stops at the first character that is no
    // digit. Text without a number, or null, gives 0, and values beyond the int range are held at
    // its limits.
    const std::pair<const char*, int> texts[] = {{"42", 42},
                                                 {"  -7x", -7},
                                                 {"abc", 0},
                                                 {"", 0},
                                                 {nullptr, 0},
                                                 {"+3", 3},
                                                 {"99999999999", INT_MAX},
                                                 {"-99999999999", INT_MIN}};
    for (const auto& [text, value] : texts) {
        EXPECT_EQ(Utils::toInt(text), value) << (text ? text : "null");
    }
}

TEST(Utils, GroupsDigitsFromTheRight) {
    struct Case {
        int n;
        int group;
        const char* text;
    };
    // The sign is not counted as a digit, so -123 gets no comma. A group of 0 means no grouping.
    // INT_MIN is listed because its positive counterpart does not fit an int.
    const Case cases[] = {{1234567, 3, "1,234,567"},
                          {123, 3, "123"},
                          {123456, 3, "123,456"},
                          {1000, 3, "1,000"},
                          {-1234, 3, "-1,234"},
                          {-123, 3, "-123"},
                          {12345, 2, "1,23,45"},
                          {0, 3, "0"},
                          {5, 0, "5"},
                          {INT_MIN, 3, "-2,147,483,648"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::toStringFromIntForDigits(c.n, c.group), c.text) << c.n << " by " << c.group;
    }
}

TEST(Utils, PadsTimeNumbersWithZeros) {
    struct Case {
        std::string (*pad)(int);
        int n;
        const char* text;
    };
    // The width is a minimum: longer numbers are kept whole, as 123 in two places shows. Negative
    // numbers become all zeros.
    const Case cases[] = {
        {&Utils::toStringForTime00Int, 7, "07"},        {&Utils::toStringForTime00Int, 10, "10"},
        {&Utils::toStringForTime00Int, 0, "00"},        {&Utils::toStringForTime00Int, -3, "00"},
        {&Utils::toStringForTime00Int, 123, "123"},     {&Utils::toStringForTime000Int, 0, "000"},
        {&Utils::toStringForTime000Int, 45, "045"},     {&Utils::toStringForTime000Int, 365, "365"},
        {&Utils::toStringForTime0000Int, 2016, "2016"}, {&Utils::toStringForTime0000Int, 12345, "12345"},
        {&Utils::toStringForTime0000Int, 7, "0007"},    {&Utils::toStringForTime0000Int, -1, "0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pad(c.n), c.text) << c.n;
    }
}

TEST_F(UtilsTest, DayStampHoldsTheDayOfTheYearNotTheMonth) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* stamp;
    };
    // A stamp is four digits of year, three of the day counted from 0, then two each for hour,
    // minute and second. 15 February is 31 + 14 = 45, hence 045, and the last day of leap year
    // 2016 is 365.
    const Case cases[] = {
        {2016, 2, 15, 8, 30, 5, "2016045083005"},
        {2017, 1, 1, 0, 0, 0, "2017000000000"},
        {2016, 12, 31, 23, 59, 59, "2016365235959"},
        {2015, 12, 31, 23, 59, 30, "2015364235930"},
    };
    for (const Case& c : cases) {
        setNow(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(Utils::getSystemTimeFormatForDay(), c.stamp);
    }
}

TEST_F(UtilsTest, DistanceCountsEveryYearAs365Days) {
    struct Case {
        const char* name;
        const char* stamp;
        int year, month, day, hour, minute, second; // now
        long long limit;
        long long seconds;
    };
    // With a limit of 0 the result is the time elapsed since the stamp. Otherwise it is what
    // remains of the limit, never below 0: 300 s elapsed of 120 gives 0, while a clock set back by
    // 3600 s leaves 120 + 3600 = 3720.
    const Case cases[] = {
        {"a minute later", "2016045100000", 2016, 2, 15, 10, 1, 0, 0, 60},
        {"limit not reached", "2016045100000", 2016, 2, 15, 10, 1, 0, 120, 60},
        {"limit passed", "2016045100000", 2016, 2, 15, 10, 5, 0, 120, 0},
        {"limit just reached", "2016045100000", 2016, 2, 15, 10, 2, 0, 120, 0},
        {"across a year end", "2014364235930", 2015, 1, 1, 0, 0, 10, 0, 40},
        {"across a leap year end", "2016365235930", 2017, 1, 1, 0, 0, 10, 0, 40 - 86400},
        {"clock set back", "2016045100000", 2016, 2, 15, 9, 0, 0, 0, -3600},
        {"clock set back, with a limit", "2016045100000", 2016, 2, 15, 9, 0, 0, 120, 3720},
        {"stamp cut short", "2016", 2016, 2, 15, 8, 30, 5, 0, 45 * 86400 + 8 * 3600 + 30 * 60 + 5},
        {"stamp of year 0", "0000000000000", 2016, 1, 1, 0, 0, 0, 0, 2016LL * 31536000},
        {"garbled stamp", "abcdefghijklm", 2016, 1, 1, 0, 0, 1, 0, 2016LL * 31536000 + 1},
    };
    for (const Case& c : cases) {
        setNow(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(Utils::getSecondDistanceDate(c.stamp, c.limit), c.seconds) << c.name;
    }
}
