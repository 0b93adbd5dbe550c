#pragma once

namespace engine::ui {
class ImageView;
}

namespace sup {

// The hint motions of the pointing hand.
enum ETipsType {
    TIPS_MOVE_RIGHT = 0, // out to the right by the distance and back
    TIPS_MOVE_LEFT = 1,
    TIPS_MOVE_DOWN = 2,
    TIPS_STILL = 3,
    TIPS_PRESS = 4, // a tap: pushes out by (20, 20) growing to 1.2 and back, from its top-left corner
};

// The pointing hand that shows the player where to touch or drag: the sprite frame "ani_tip_shou.png"
// moving forever by type. Autoreleased; the caller adds and places it. Null when the frame is not loaded.
class SupTips {
public:
    // distance in design points; the hand travels it in distance x 0.002 s each way.
    [[nodiscard]] static engine::ui::ImageView* ShowHandTips(ETipsType type, int distance);
    [[nodiscard]] static engine::ui::ImageView* ShowArrowsTips(ETipsType type, int distance);
};

} // namespace sup
