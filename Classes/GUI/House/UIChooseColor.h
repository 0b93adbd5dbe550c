#pragma once

#include "GUI/Form/Form.h"

#include <vector>

namespace engine::ui {
class ImageView;
class Widget;
} // namespace engine::ui

// The role choice: three guests on cards, the current one crowned. Picking one spins its card to the middle,
// stamps a crown on it, stores the role and closes; closing without a pick keeps the role. Either way the hub
// then hears "UPDATE_Ren", "BAOXIANG" and "ACTION_HOUSE" (a pick also "UPDATE_Ren_wu").
class UIChooseColor : public Form {
public:
    UIChooseColor();
    ~UIChooseColor() override;

    // The role choice, autoreleased, for the caller to add; null while one is open, so two ways of opening it
    // at once (the hub's role button and the end of the sign-in) never give two choices, two requests.
    [[nodiscard]] static UIChooseColor* createInst();

    [[nodiscard]] bool init() override;

private:
    void RefreshSubMenu(float dt);
    void onBuygameButtonClicked(engine::ui::Widget* sender, int type);
    void stamp(engine::Node* node, int k);
    void updateresult(float dt);
    void onCloseButtonClicked(engine::ui::Widget* sender, int type);
    void onCloseButtonCallback();

    engine::Node* m_dimming = nullptr;
    engine::ui::Widget* m_close = nullptr;
    std::vector<engine::ui::ImageView*> m_roles;
    engine::Node* m_crown = nullptr;
    engine::Node* m_panels[3] = {};
    engine::Node* m_centre = nullptr;
};
