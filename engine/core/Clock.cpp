#include "engine/core/Clock.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

int64_t Clock::nowSeconds() const {
    int64_t ms = nowMilliseconds();
    // Floor, not truncation, so that times before 1970 still count down whole seconds.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t Clock::nowMilliseconds() const {
    if (m_fixed) {
        // Rounding to the nearest millisecond absorbs the error of summing many 1/60 s steps.
        return m_fixedEpochSeconds * 1000 + std::llround(m_fixedElapsed * 1000.0);
    }
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

void Clock::setFixed(int64_t epochSeconds) {
    m_fixed = true;
    m_fixedEpochSeconds = epochSeconds;
    m_fixedElapsed = 0.0;
}

void Clock::setReal() {
    m_fixed = false;
}

void Clock::advance(double dt) {
    if (m_fixed) {
        m_fixedElapsed += dt;
    }
}

Clock::LocalTime Clock::toLocalTime(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) {
        log("CLOCK: cannot convert to local time (%lld): out of range", static_cast<long long>(epochSeconds));
        return {};
    }
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday, tm.tm_yday};
}

int64_t Clock::fromLocalTime(const LocalTime& time) {
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    tm.tm_isdst = -1; // let the C library decide whether daylight saving applies
    return static_cast<int64_t>(std::mktime(&tm));
}

} // namespace engine
