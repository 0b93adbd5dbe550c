#pragma once

#include "GUI/Form/Form.h"

namespace engine::ui {
class Widget;
}

// The gold prompt for a locked item: its price and yes or no. It changes neither gold nor ownership: a yes
// with enough gold posts the item id for the form that opened it to sell; too little gold opens the shop.
// The answer is posted once the prompt has shrunk away, then it removes itself.
class BuyTipForm : public Form {
public:
    BuyTipForm(int price, int id);
    // A prompt closed without an answer (the back key in a room) is declined.
    ~BuyTipForm() override;

    [[nodiscard]] bool init() override;

    static constexpr float kCloseTime = 0.5f;

private:
    void onYesButtonClicked(engine::ui::Widget* sender, int type);
    void onNoButtonClicked(engine::ui::Widget* sender, int type);
    // Hides the dimming and shrinks the prompt away, then posts the answer and removes the form.
    void close(Callback answer);

    int m_price;
    int m_id;
    engine::Node* m_dimming = nullptr;
    engine::ui::Widget* m_yes = nullptr;
    engine::ui::Widget* m_no = nullptr;
    bool m_answered = false;
};
