/*
 * Checks a clock that either follows the system time or stands at a fixed moment and moves only by
 * the steps given to advance. The fixed mode is tested for drift, for a restart and for rounding
 * before 1970. A table of cases then converts epoch seconds to local time and back under chosen
 * time zones. Those conversions depend on the TZ variable of the whole process, so a scoped helper
 * sets it and restores it.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using engine::Clock;

namespace {

constexpr int64_t feb15th2016At083005Utc = 1455525005;

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // An unset TZ and an empty one mean different things to the C library, so the flag is kept
        // besides the text.
        m_hadOld = old != nullptr;
        // Copied into a string because the pointer from getenv may not survive the setenv call
        // below.
        m_old = old ? old : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_hadOld) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps the zone it last read; without this call the test's zone could
        // linger after TZ is restored.
        tzset();
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

} // namespace

TEST(Clock, FollowsSystemTimeByDefault) {
    Clock clock;
    EXPECT_FALSE(clock.isFixed());
    // An hour's step must have no effect in real mode; if it counted, the result would be far
    // outside the 2 s tolerance.
    clock.advance(3600.0);
    EXPECT_NEAR(static_cast<double>(clock.nowSeconds()), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(Clock, FixedTimeMovesOnlyByFixedSteps) {
    Clock clock;
    clock.setFixed(feb15th2016At083005Utc);
    EXPECT_EQ(clock.nowSeconds(), feb15th2016At083005Utc);
    EXPECT_EQ(clock.nowMilliseconds(), feb15th2016At083005Utc * 1000);

    for (int frame = 1; frame <= 30; ++frame) {
        clock.advance(1.0 / 60.0);
    }
    // 30 steps of 1/60 s make 500 ms, while the whole seconds round down and stay put.
    EXPECT_EQ(clock.nowMilliseconds(), feb15th2016At083005Utc * 1000 + 500);
    EXPECT_EQ(clock.nowSeconds(), feb15th2016At083005Utc);

    // A whole hour of 60 Hz steps must not drift off the exact second.
    for (int frame = 31; frame <= 60 * 3600; ++frame) {
        clock.advance(1.0 / 60.0);
    }
    EXPECT_EQ(clock.nowSeconds(), feb15th2016At083005Utc + 3600);
    EXPECT_EQ(clock.nowMilliseconds(), (feb15th2016At083005Utc + 3600) * 1000);
}

TEST(Clock, SetFixedAgainRestartsFromTheNewMoment) {
    Clock clock;
    clock.setFixed(100);
    clock.advance(5.5);
    clock.setFixed(200);
    // The 5.5 s gathered since the first setFixed are dropped; kept, they would give 205500.
    EXPECT_EQ(clock.nowMilliseconds(), 200000);
    clock.setReal();
    EXPECT_FALSE(clock.isFixed());
    EXPECT_GT(clock.nowSeconds(), 200);
}

TEST(Clock, SecondsRoundDownBeforeTheEpoch) {
    Clock clock;
    clock.setFixed(-10);
    clock.advance(0.25);
    // -10 + 0.25 is -9.75 s. Rounding down gives -10, where cutting off the fraction would give
    // -9.
    EXPECT_EQ(clock.nowMilliseconds(), -9750);
    EXPECT_EQ(clock.nowSeconds(), -10);
}

struct LocalTimeCase {
    const char* name;
    const char* zone;
    int64_t epoch;
    // Months count from 1, weekdays from Sunday as 0 and days of the year from 0. Monday 15
    // February 2016 is thus weekday 1 and day 31 + 14 = 45.
    Clock::LocalTime expected;
};

void PrintTo(const LocalTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockLocalTime : public testing::TestWithParam<LocalTimeCase> {};

TEST_P(ClockLocalTime, ConvertsBothWays) {
    const LocalTimeCase& c = GetParam();
    // Has to live through both conversions, as each reads the zone in force at the time.
    ScopedTimeZone zone(c.zone);
    Clock::LocalTime t = Clock::toLocalTime(c.epoch);
    const Clock::LocalTime& e = c.expected;
    EXPECT_EQ(t.year, e.year);
    EXPECT_EQ(t.month, e.month);
    EXPECT_EQ(t.day, e.day);
    EXPECT_EQ(t.hour, e.hour);
    EXPECT_EQ(t.minute, e.minute);
    EXPECT_EQ(t.second, e.second);
    EXPECT_EQ(t.weekday, e.weekday);
    EXPECT_EQ(t.yearDay, e.yearDay);
    // The way back must find daylight saving from the date: 8:00 on 1 July in the EST5EDT case is
    // 12:00 UTC, not 13:00.
    EXPECT_EQ(Clock::fromLocalTime(e), c.epoch);
}

// POSIX zone strings need no time zone database.
INSTANTIATE_TEST_SUITE_P(
    Clock, ClockLocalTime,
    testing::Values(
        LocalTimeCase{"Utc", "UTC0", feb15th2016At083005Utc, {2016, 2, 15, 8, 30, 5, 1, 45}},
        LocalTimeCase{"EightHoursEast", "CST-8", feb15th2016At083005Utc, {2016, 2, 15, 16, 30, 5, 1, 45}},
        LocalTimeCase{"EarlierDayWestOfUtc", "EST5", feb15th2016At083005Utc, {2016, 2, 15, 3, 30, 5, 1, 45}},
        LocalTimeCase{"LeapDay", "UTC0", 1456704000, {2016, 2, 29, 0, 0, 0, 1, 59}},
        LocalTimeCase{"LastDayOfLeapYear", "UTC0", 1483228799, {2016, 12, 31, 23, 59, 59, 6, 365}},
        LocalTimeCase{"DaylightSavingTime", "EST5EDT,M3.2.0,M11.1.0", 1467374400, {2016, 7, 1, 8, 0, 0, 5, 182}},
        LocalTimeCase{"Epoch", "UTC0", 0, {1970, 1, 1, 0, 0, 0, 4, 0}}),
    [](const testing::TestParamInfo<LocalTimeCase>& info) { return std::string(info.param.name); });

TEST(Clock, FromLocalTimeNormalisesOverflowingFields) {
    ScopedTimeZone zone("UTC0");
    // April has 30 days, so day 31 must carry over into 1 May.
    Clock::LocalTime aprilThe31st{2016, 4, 31, 0, 0, 0, 0, 0};
    Clock::LocalTime mayThe1st{2016, 5, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(Clock::fromLocalTime(aprilThe31st), Clock::fromLocalTime(mayThe1st));
}
