#pragma once

#include <cstdint>

namespace engine {

// Wall time for everything that reads "now". Real time by default; after setFixed() it stands still and
// moves only by advance(), which the frame loop calls with each fixed step (tests call it themselves), so runs are
// repeatable. Times are seconds (or milliseconds) since the Unix epoch. Main thread only.
class Clock {
public:
    // A moment in the process's local time zone (TZ).
    struct LocalTime {
        int year = 1970;
        int month = 1;   // 1-12
        int day = 1;     // 1-31
        int hour = 0;    // 0-23
        int minute = 0;  // 0-59
        int second = 0;  // 0-60 (leap second)
        int weekday = 4; // 0 = Sunday
        int yearDay = 0; // 0 = 1 January
    };

    [[nodiscard]] static Clock& instance();

    [[nodiscard]] int64_t nowSeconds() const;
    [[nodiscard]] int64_t nowMilliseconds() const;

    // Freezes the clock at this moment (--now EPOCH).
    void setFixed(int64_t epochSeconds);
    // Back to real time.
    void setReal();
    [[nodiscard]] bool isFixed() const { return m_fixed; }
    // Moves a fixed clock on by dt seconds; a real clock ignores it.
    void advance(double dt);

    // An epoch out of the range of the C library gives the default LocalTime and a log line.
    [[nodiscard]] static LocalTime toLocalTime(int64_t epochSeconds);
    // The reverse; weekday and yearDay are ignored, out-of-range fields are normalised (31 April is 1 May).
    [[nodiscard]] static int64_t fromLocalTime(const LocalTime& time);

private:
    bool m_fixed = false;
    int64_t m_fixedEpochSeconds = 0;
    // Kept apart from the whole-second base so that steps of 1/60 s add up to exact seconds.
    double m_fixedElapsed = 0.0;
};

} // namespace engine
