#pragma once

#include "GUI/Game/GameForm.h"

#include <array>

// The dress-up room: seven garment tools on a carousel. The tool in the middle is the one chosen, its
// sub-menu lists its garments, and choosing one dresses the customer. A tap on an icon brings it to the
// middle at once, a swipe turns the ring by one with a short slide; either way touches rest for 0.5. With
// the socks in the middle she walks near, so the feet show; otherwise she stands back in full. The room
// bar's right arrow opens the completion screen, and the results unlock the camera room.
class DressForm : public GameForm {
public:
    static constexpr int kTools = 7;
    static constexpr int kStartIndex = 2;
    // The carousel's places in the tool bar, by place relative to the middle one: -2 ... +4.
    static constexpr float kMiddleX = 320.0f;
    static constexpr float kStep = 128.0f;
    static constexpr float kTouchRest = 0.5f;

    DressForm();

    bool init() override;

    void onItemTouchListener(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Selects tool k of the carousel at once.
    void clickBtnPanelFunc(int k);
    // The ring turns one place to the left: the next tool comes to the middle.
    void ScrollToLeftFunc();
    // The ring turns one place to the right: the previous tool comes to the middle.
    void ScrollToRightFunc();
    void refreshpersonPosFunc();
    void enableTouchevent() { m_touchEnabled = true; }

    void RightBtnCallBackFunc() override;
    void LeftBtnCallBackFunc() override {}
    void TurnToJiesuanFormFuc() override;
    void moveJiesuanAction() override;
    // The garment tool in use re-applies the garment in use (the coat changes which pictures the top and the
    // dress take).
    void RefreshClothesLogic() override;
    // The room afresh after its results: tool 37 in the middle, and new tools, linked to the garments she
    // wears, so every garment can be changed again.
    void rest() override;

    [[nodiscard]] int getCurrIndex() const { return m_currIndex; }
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    [[nodiscard]] int getToolType(int index) const { return m_itemTypes[static_cast<size_t>(index)]; }
    // The carousel's x and scale of tool i while tool k is in the middle.
    [[nodiscard]] static float carouselX(int i, int k);
    [[nodiscard]] static float carouselScale(int i, int k);

private:
    // Icon i's place relative to the middle tool k, counted around the ring: -2 ... +4.
    [[nodiscard]] static int ringPlace(int i, int k);
    [[nodiscard]] engine::ui::Widget* icon(int i) const;
    // Creates tool i over its icon, wired to the carousel.
    ItemBase* createTool(int i);
    // The ring one place along (+1 to the left, -1 to the right), unless no tool is in the middle.
    void turnRing(int step);
    void refreshLeftPanelFunc(int k);
    void refreshRightPanelFunc(int k);
    // After a turn of the ring: the sound, the customer's place, the request bubble, touches back in 0.5.
    void afterTurn();
    void selectCurrentTool();
    void refreshDots();

    std::array<engine::ui::Widget*, kTools> m_icons{};
    int m_currIndex = kStartIndex;
    bool m_touchEnabled = true;
    engine::Vec2 m_lastTouch;
};
