#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace sup {

// Text forms of points, sizes and rectangles ("{x,y}", "{w,h}", "{x,y,w,h}"), time texts and the brace lists
// of the configuration tables ("{12,15,18}").
class SupUtils {
public:
    [[nodiscard]] static std::string pointToString(const engine::Vec2& point);
    // Fields that are missing or do not parse stay 0; a null text gives the zero value.
    [[nodiscard]] static engine::Vec2 toPoint(const char* text);
    [[nodiscard]] static engine::Size toSize(const char* text);
    [[nodiscard]] static engine::Size toCCSize(const char* text);
    [[nodiscard]] static engine::Rect toRect(const char* text);

    // The local time as YYYYMMDDhhmmss.
    [[nodiscard]] static std::string getcurrTime();
    // Two-digit parts of a duration in seconds; a negative duration gives "00".
    [[nodiscard]] static std::string toStringForHourTime(int seconds);
    [[nodiscard]] static std::string toStringForMinuteTime(int seconds);
    [[nodiscard]] static std::string toStringForSecondTime(int seconds);

    // The pieces between the leading '{' and the first '}', split at sep: "{1,,3}" gives "1", "", "3"; "{}",
    // text without a leading '{' and an empty separator give no pieces.
    [[nodiscard]] static std::vector<std::string> SplitString(const std::string& text, const std::string& sep);
    // Each piece read as a leading integer (no digits: 0).
    [[nodiscard]] static std::vector<int> SplitStringToInt(const std::string& text, const std::string& sep);
    // Each piece read as a leading decimal number (no number: 0).
    [[nodiscard]] static std::vector<float> SplitStringToFloat(const std::string& text, const std::string& sep);
};

} // namespace sup
