/*
 * Turns geometry, times and brace lists into text and back. The geometry readers rely on sscanf
 * filling fields from left to right and stopping at the first mismatch, on top of zero values. The
 * list readers share SplitString, which cuts out the braces' content before GTools splits it, and
 * then convert piece by piece.
 */
#include "Sup/SupUtils.h"

#include "Sup/GTools.h"
#include "Sup/SupCString.h"

#include "engine/core/Clock.h"

#include <cstdio>
#include <cstdlib>

namespace sup {

namespace {

std::string twoDigits(int value) {
    char buffer[16];
    // Two is the least width, not the greatest: 100 hours are written as "100".
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

std::string SupUtils::pointToString(const engine::Vec2& point) {
    char buffer[128];
    // Even the largest floats take at most 47 characters each, so the buffer holds both. toPoint
    // reads this form back.
    std::snprintf(buffer, sizeof buffer, "{%f,%f}", point.x, point.y);
    return buffer;
}

engine::Vec2 SupUtils::toPoint(const char* text) {
    engine::Vec2 point;
    if (text != nullptr) {
        // "{12" sets x to 12 and leaves y alone. Blanks before a number are skipped, but one
        // before the brace stops the reading at once.
        std::sscanf(text, "{%g,%g}", &point.x, &point.y);
    }
    return point;
}

engine::Size SupUtils::toSize(const char* text) {
    engine::Size size;
    if (text != nullptr) {
        std::sscanf(text, "{%g,%g}", &size.width, &size.height);
    }
    return size;
}

engine::Size SupUtils::toCCSize(const char* text) {
    return toSize(text);
}

engine::Rect SupUtils::toRect(const char* text) {
    engine::Rect rect;
    if (text != nullptr) {
        std::sscanf(text, "{%g,%g,%g,%g}", &rect.origin.x, &rect.origin.y, &rect.size.width, &rect.size.height);
    }
    return rect;
}

std::string SupUtils::getcurrTime() {
    engine::Clock::LocalTime now = engine::Clock::toLocalTime(engine::Clock::instance().nowSeconds());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return buffer;
}

std::string SupUtils::toStringForHourTime(int seconds) {
    return twoDigits(seconds < 0 ? 0 : seconds / 3600);
}

std::string SupUtils::toStringForMinuteTime(int seconds) {
    // The whole hours are taken off first: 3725 leaves 125, which is 2 minutes, with hour "01" and
    // second "05".
    return twoDigits(seconds < 0 ? 0 : seconds % 3600 / 60);
}

std::string SupUtils::toStringForSecondTime(int seconds) {
    return twoDigits(seconds < 0 ? 0 : seconds % 60);
}

std::vector<std::string> SupUtils::SplitString(const std::string& text, const std::string& sep) {
    if (text.empty() || text[0] != '{') {
        return {};
    }
    size_t close = text.find('}');
    // The second argument is a count: in "{12,15}" the brace closes at 6, so 5 characters are
    // taken. Without a closing brace the rest of the text is used.
    std::string content = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (content.empty()) {
        return {};
    }
    return GTools::split(content, sep);
}

std::vector<int> SupUtils::SplitStringToInt(const std::string& text, const std::string& sep) {
    std::vector<int> values;
    for (const std::string& piece : SplitString(text, sep)) {
        // An empty or unreadable piece still adds a 0, so later values keep their index: "{12,,7}"
        // gives 12, 0, 7.
        values.push_back(SupCString::string2Int(piece.c_str()));
    }
    return values;
}

std::vector<float> SupUtils::SplitStringToFloat(const std::string& text, const std::string& sep) {
    std::vector<float> values;
    for (const std::string& piece : SplitString(text, sep)) {
        values.push_back(std::strtof(piece.c_str(), nullptr));
    }
    return values;
}

} // namespace sup
