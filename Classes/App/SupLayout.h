#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// The design size given to the view and its scale over 640 x 960. Until SupLayout::SupLayoutInit has run they
// are 640, 960 and 0, 0 (a scale of 0 means "not computed yet").
extern float SUP_DEFAULT_W;
extern float SUP_DEFAULT_H;
extern float SUP_SCALE_X;
extern float SUP_SCALE_Y;

// The anchor of a placement: the value mod 3 picks the column (left, centre, right), the value / 3 the row
// (bottom, centre, top).
enum SupAlignment {
    SUP_ALIGN_LEFT_BOTTOM = 0,
    SUP_ALIGN_CENTER_BOTTOM = 1,
    SUP_ALIGN_RIGHT_BOTTOM = 2,
    SUP_ALIGN_LEFT_CENTER = 3,
    SUP_ALIGN_CENTER = 4,
    SUP_ALIGN_RIGHT_CENTER = 5,
    SUP_ALIGN_LEFT_TOP = 6,
    SUP_ALIGN_CENTER_TOP = 7,
    SUP_ALIGN_RIGHT_TOP = 8,
};

// Which scale setRelativePos gives the node as well.
enum ESupScale { SUP_SCALE_NONE = 0, SUP_SCALE_WIDTH = 1, SUP_SCALE_HEIGHT = 2, SUP_SCALE_BOTH = 3 };

// Screen adaptation and placement relative to the window's edges. Offsets are design points of the 640 x 960
// layout, results design points of the window; stateless apart from the SUP globals.
class SupLayout {
public:
    // The 640 x 960 design area grown to a screen's aspect ratio: one side stays 640 wide or 960 high, the
    // other grows, so the area never shrinks.
    [[nodiscard]] static engine::Size adaptDesignSize(engine::Size screen);

    // Recomputes the SUP globals from the screen the game is drawn on.
    static void SupLayoutInit();
    // The SUP scale, computed on the spot when it has not been yet.
    [[nodiscard]] static float SupGetScaleX();
    [[nodiscard]] static float SupGetScaleY();
    [[nodiscard]] static float SupGetCenterX();
    [[nodiscard]] static float SupGetCenterY();
    [[nodiscard]] static engine::Vec2 SupGetCenterXY();

    // The window position of a scaled offset from the anchor's edges (offsets from the right or top edge are
    // normally negative).
    [[nodiscard]] static engine::Vec2 SupGetScreenPoint(float x, float y, SupAlignment alignment);
    [[nodiscard]] static engine::Vec2 SupGetScreenPoint(engine::Vec2 point, SupAlignment alignment);
    // Places the node at SupGetScreenPoint, then sets (not multiplies) the scale the mode names.
    static void setRelativePos(engine::Node* node, float x, float y, SupAlignment alignment, ESupScale scale);
    static void setRelativePos(engine::Node* node, engine::Vec2 point, SupAlignment alignment, ESupScale scale);

    // Whether two moments (seconds since the epoch) fall on the same local calendar day; never for a = 0, the
    // "no day recorded yet" value.
    [[nodiscard]] static bool isSameDay(long a, long b);
};
