#pragma once

#include "GUI/Form/Form.h"

namespace engine::ui {
class Button;
class ImageView;
class LoadingBar;
class Widget;
} // namespace engine::ui

// The seven-day calendar of the daily sign-in: once a calendar day the next day's gift (a sub-menu item)
// becomes the player's, and two chests on the progress bar pay 1000 gold after three collected days and 3000
// after all seven. Always a child of the house hub, whose gold flight pays the chests. Closing it tells the
// hub to refresh its red dot and, on an arrival from the home screen, to open the role choice.
class SigninForm : public Form {
public:
    // The gifts of days 1 to 7, sub-menu item ids.
    static constexpr int kDayGifts[7] = {117, 160, 295, 224, 138, 169, 189};
    static constexpr int kChestGold[2] = {1000, 3000};

    SigninForm();

    [[nodiscard]] bool init() override;

    // Draws the calendar (collected days grey and ticked, today's day marked), the progress bar and the chests.
    void refreshSignInItem();

private:
    void onGetButtonClicked();
    void onGetGoldButtonClicked(int chest);
    void onCloseButtonClicked();
    // Pays the chest's gold through the hub's flight; the back key waits for it.
    void GetGoldFunc();
    [[nodiscard]] bool collectedToday() const;
    void removeTodayMarker();
    // Today's marker on the calendar at day d (1 to 7).
    void markToday(int day);
    // A chest that can be claimed glows over and over.
    static void glowChest(engine::ui::Widget* chest);

    int m_days = 0;
    bool m_chinese = false;
    int m_goldAmount = 0;
    engine::ui::Widget* m_board = nullptr;
    engine::Node* m_calendar = nullptr;
    engine::Node* m_todayText = nullptr;
    engine::ui::LoadingBar* m_progress = nullptr;
    engine::ui::Widget* m_chests[2] = {};
    engine::ui::Button* m_getButton = nullptr;
    engine::ui::Widget* m_closeButton = nullptr;
    engine::ui::ImageView* m_gifts[7] = {};
    engine::Node* m_giftBacks[7] = {};
    engine::Node* m_labels[7] = {};
    engine::Node* m_ticks[7] = {};
    engine::Node* m_todayMarker = nullptr;
};
