#pragma once

#include "GUI/Form/Form.h"

#include <vector>

namespace engine {
class RefCounted;
} // namespace engine
namespace engine::ui {
class Timeline;
class Widget;
} // namespace engine::ui

// The lucky draw: four face-down cards; the player taps one, all four prizes are drawn and revealed, and
// the tapped card's prize is paid: gold flies into the counter (the hub's or the room's), an item becomes
// owned at the reveal and flies to its room's door on the hub. The form is good for one tap and removes
// itself once the prize has been handed over. Opened after a finished video.
class UILuckyForm : public Form {
public:
    static constexpr int kPrizeItem = 1;
    static constexpr int kPrizeGold = 2;
    // Lucky prizes recorded from which on every card gives gold.
    static constexpr int kMostLuckyPrizes = 64;

    struct Prize {
        int kind = kPrizeGold;
        int value = 0;   // the sub-menu item id, or the gold
        int luckyId = 0; // the lucky record behind an item prize
    };

    UILuckyForm();
    ~UILuckyForm() override;

    [[nodiscard]] bool init() override;
    // The form unless a lucky draw is already open; the caller adds it.
    [[nodiscard]] static UILuckyForm* createInst();

    // The tap on card k (1 to 4): draws the four prizes and starts the reveal.
    void ActionLuckySpecial(int k);
    // Draws one card's prize and appends it.
    void results();
    // The first prize of the game: the first lucky item neither recorded nor owned, else gold.
    void randomda();

    [[nodiscard]] const std::vector<Prize>& getPrizes() const { return m_prizes; }
    [[nodiscard]] int getChosenCard() const { return m_chosen; }

private:
    void onItemTouchListener(engine::ui::Widget* card, engine::ui::TouchEventType type);
    void onCloseButtonClicked();
    void onCloseButtonCallback(engine::RefCounted* object);
    void Actionte(engine::Vec2 position, int k);
    void LuckyJie(float dt);
    // A prize shown on a card's reveal node; `chosen` shows it at once, the others fade in.
    void showPrize(engine::Node* reveal, const Prize& prize, bool chosen);
    // Hands the chosen prize over, then removes the form: one step, so the prize is never lost to the
    // removal.
    void payAndClose(float dt);
    void createglob();
    void createdaoju();
    void appendGold(int value);

    std::vector<engine::ui::Widget*> m_cards;
    engine::ui::Widget* m_close = nullptr;
    int m_chosen = 0;
    std::vector<Prize> m_prizes;
    std::vector<engine::Node*> m_reveals;
};
