/*
 * Converts offsets in the 640 x 960 layout into positions and scales for the real window.
 * SupLayoutInit derives the SUP globals from the stage's pixels; the scale getters run it
 * themselves while the scales are still 0, so placement also works before the launch has called
 * it. Positions are measured from the stage's window size, while offsets are stretched by the SUP
 * scales.
 */
#include "App/SupLayout.h"

#include "engine/core/Clock.h"
#include "engine/core/Stage.h"
#include "engine/scene/Node.h"

float SUP_DEFAULT_W = 640.0f;
float SUP_DEFAULT_H = 960.0f;
float SUP_SCALE_X = 0.0f;
float SUP_SCALE_Y = 0.0f;

namespace {

constexpr float kLayoutWidth = 640.0f;
constexpr float kLayoutHeight = 960.0f;

// Computed scales are about 1 or more, because the design area never shrinks, so a value this
// close to 0 can only be the initial one.
bool notComputed(float scale) {
    return scale >= -0.01f && scale <= 0.01f;
}

} // namespace

// Both sides must be above zero, as each serves as a divisor. A 1536 x 2048 screen has ratio 0.75,
// above 2/3, and gives 720 x 960; a 1080 x 1920 screen has 0.5625 and gives 640 x 1137.8.
engine::Size SupLayout::adaptDesignSize(engine::Size screen) {
    const float ratio = screen.width / screen.height;
    if (ratio > 2.0f / 3.0f) {
        return {ratio * kLayoutHeight, kLayoutHeight};
    }
    return {kLayoutWidth, screen.height / screen.width * kLayoutWidth};
}

void SupLayout::SupLayoutInit() {
    // The stage's window is already the design area, whose aspect ratio is the screen's; the pixels give the
    // same answer before and after the launch sets the design size.
    const engine::Size design = adaptDesignSize(engine::Stage::instance().getWindowSizeInPixels());
    SUP_DEFAULT_W = design.width;
    SUP_DEFAULT_H = design.height;
    SUP_SCALE_X = SUP_DEFAULT_W / kLayoutWidth;
    SUP_SCALE_Y = SUP_DEFAULT_H / kLayoutHeight;
}

float SupLayout::SupGetScaleX() {
    if (notComputed(SUP_SCALE_X)) {
        SupLayoutInit();
    }
    return SUP_SCALE_X;
}

float SupLayout::SupGetScaleY() {
    if (notComputed(SUP_SCALE_Y)) {
        SupLayoutInit();
    }
    return SUP_SCALE_Y;
}

float SupLayout::SupGetCenterX() {
    return engine::Stage::instance().getWindowSize().width / 2.0f;
}

float SupLayout::SupGetCenterY() {
    return engine::Stage::instance().getWindowSize().height / 2.0f;
}

engine::Vec2 SupLayout::SupGetCenterXY() {
    return {SupGetCenterX(), SupGetCenterY()};
}

// In a 720 x 960 window the scales are 1.125 and 1. The offset (-40, -30) from SUP_ALIGN_RIGHT_TOP
// (8) has column 2, so x is 720 - 45 = 675 and y is 960 - 30 = 930.
engine::Vec2 SupLayout::SupGetScreenPoint(float x, float y, SupAlignment alignment) {
    const engine::Size window = engine::Stage::instance().getWindowSize();
    const float scaledX = x * SupGetScaleX();
    const float scaledY = y * SupGetScaleY();
    const int column = alignment % 3;
    const float screenX = column == 0 ? scaledX : column == 2 ? window.width + scaledX : scaledX + window.width / 2;
    // Starts from the middle row; the bottom and top ranges below overwrite it.
    float screenY = scaledY + window.height / 2;
    if (alignment >= SUP_ALIGN_LEFT_BOTTOM && alignment <= SUP_ALIGN_RIGHT_BOTTOM) {
        screenY = scaledY;
    } else if (alignment >= SUP_ALIGN_LEFT_TOP && alignment <= SUP_ALIGN_RIGHT_TOP) {
        screenY = window.height + scaledY;
    }
    return {screenX, screenY};
}

engine::Vec2 SupLayout::SupGetScreenPoint(engine::Vec2 point, SupAlignment alignment) {
    return SupGetScreenPoint(point.x, point.y, alignment);
}

void SupLayout::setRelativePos(engine::Node* node, float x, float y, SupAlignment alignment, ESupScale scale) {
    if (node == nullptr) {
        return;
    }
    // Comes before the scaling: SupGetScreenPoint computes the SUP scales if needed, and the lines
    // below read those globals directly.
    node->setPosition(SupGetScreenPoint(x, y, alignment));
    if (scale == SUP_SCALE_WIDTH || scale == SUP_SCALE_BOTH) {
        node->setScaleX(SUP_SCALE_X);
    }
    if (scale == SUP_SCALE_HEIGHT || scale == SUP_SCALE_BOTH) {
        node->setScaleY(SUP_SCALE_Y);
    }
}

void SupLayout::setRelativePos(engine::Node* node, engine::Vec2 point, SupAlignment alignment, ESupScale scale) {
    setRelativePos(node, point.x, point.y, alignment, scale);
}

bool SupLayout::isSameDay(long a, long b) {
    // Only `a` is tested for 0; a zero `b` is compared as an ordinary moment in time.
    if (a == 0) {
        return false;
    }
    const engine::Clock::LocalTime first = engine::Clock::toLocalTime(a);
    const engine::Clock::LocalTime second = engine::Clock::toLocalTime(b);
    // The year is compared too, since day 40 of two different years has the same yearDay.
    return first.year == second.year && first.yearDay == second.yearDay;
}
