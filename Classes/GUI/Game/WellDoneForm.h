#pragma once

#include "GUI/Form/Form.h"

namespace engine::ui {
class Widget;
enum class TouchEventType;
} // namespace engine::ui

// The well-done screen after the last page of a room: a shining card with confetti and the spoken praise.
// "Next" leads to the room's results, "return" plays the room again from its start and "close" goes back to
// the room's last page. Opening it counts the room's tool-use achievement; "next" counts the room's
// finished-room achievement.
class WellDoneForm : public Form {
public:
    WellDoneForm();

    [[nodiscard]] bool init() override;

    // With two or more tools used in this visit (any of the 48), the room's tool-use counter goes one up.
    void updateuse();
    void onReturnBtnClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onNextBtnClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onCloseBtnClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onMoreButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onCoinsButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onDevButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The end of "return": the room starts afresh, then the screen goes.
    void resetGameFunc();

private:
    // The card's three ways out take no more touches once one of them was chosen.
    void leaveButtonsOff();
    // Shrinks the screen to `scale` in 0.5 with a back-in ease, then fn.
    void shrinkAway(float scale, Callback fn);

    engine::ui::Widget* m_dimPanel = nullptr;
    engine::ui::Widget* m_buttons[3] = {};
};
