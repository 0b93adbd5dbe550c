#pragma once

#include "GUI/Form/Form.h"

namespace engine::ui {
class Widget;
}

// The tip over a locked room or the won house: which progress opens it. Kinds: 0 make-up room, 1 dress-up
// room, 2 camera room, anything else the free house. Removes itself when OK is pressed.
class UnlockTipForm : public Form {
public:
    explicit UnlockTipForm(int kind);

    [[nodiscard]] bool init() override;

private:
    void onOKButtonClicked(engine::ui::Widget* sender, int type);

    int m_kind;
    engine::Node* m_dimming = nullptr;
};
