/*
 * Formats integers and measures time against a day stamp of fixed-width fields.
 * getSystemTimeFormatForDay writes the stamp through padded, and getSecondDistanceDate reads it
 * back by position through field, so the widths in one and the offsets in the other must change
 * together.
 */
#include "Sup/Utils.h"

#include "engine/core/Clock.h"

#include <climits>
#include <cstdlib>

namespace {

std::string padded(int n, int width) {
    if (n <= 0) {
        return std::string(static_cast<size_t>(width), '0');
    }
    std::string digits = std::to_string(n);
    // The width is a minimum: 45 in width 3 becomes "045", while 12345 in width 4 stays whole.
    return digits.size() < static_cast<size_t>(width) ? std::string(width - digits.size(), '0') + digits : digits;
}

// The integer in characters [from, from + count) of the stamp; past its end the field reads 0.
long long field(const std::string& stamp, size_t from, size_t count) {
    // substr throws when the start lies beyond the end, so a short stamp must be caught here.
    return from < stamp.size() ? Utils::toInt(stamp.substr(from, count).c_str()) : 0;
}

} // namespace

std::string Utils::toStringFromInt(int n) {
    return std::to_string(n);
}

int Utils::toInt(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    // strtol stops at the limits of long; the tests below narrow that to int where long is wider.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::string Utils::toStringFromIntForDigits(int n, int group) {
    std::string digits = std::to_string(n);
    if (group < 1) {
        return digits;
    }
    size_t first = digits[0] == '-' ? 1 : 0;
    std::string out;
    size_t count = digits.size() - first;
    for (size_t i = first; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // group. For -1234567 that happens at 6 and 3 left, giving "-1,234,567"; the sign is not
        // counted.
        size_t left = count - (i - first);
        if (i > first && left % static_cast<size_t>(group) == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return digits.substr(0, first) + out;
}

std::string Utils::toStringForTime00Int(int n) {
    return padded(n, 2);
}

std::string Utils::toStringForTime000Int(int n) {
    return padded(n, 3);
}

std::string Utils::toStringForTime0000Int(int n) {
    return padded(n, 4);
}

std::string Utils::getSystemTimeFormatForDay() {
    engine::Clock::LocalTime now = engine::Clock::toLocalTime(engine::Clock::instance().nowSeconds());
    return toStringForTime0000Int(now.year) + toStringForTime000Int(now.yearDay) + toStringForTime00Int(now.hour) +
           toStringForTime00Int(now.minute) + toStringForTime00Int(now.second);
}

long long Utils::getSecondDistanceDate(const std::string& stamp, long long limit) {
    engine::Clock::LocalTime now = engine::Clock::toLocalTime(engine::Clock::instance().nowSeconds());
    // 31536000 is 365 days of 86400 seconds. A stamp 60 seconds old gives 60, or 240 with a limit
    // of 300; one 60 seconds ahead gives 360 with that limit.
    long long elapsed = (now.year - field(stamp, 0, 4)) * 31536000LL + (now.yearDay - field(stamp, 4, 3)) * 86400LL +
                        (now.hour - field(stamp, 7, 2)) * 3600LL + (now.minute - field(stamp, 9, 2)) * 60LL +
                        (now.second - field(stamp, 11, 2));
    if (limit == 0) {
        return elapsed;
    }
    return elapsed < limit ? limit - elapsed : 0;
}
