#pragma once

#include "GUI/Form/Form.h"

#include "engine/core/RefCounted.h"

namespace engine::ui {
class ImageView;
}

// A short celebration of an item that has just become owned (a sign-in gift, a prize, a bought or won
// house): its icon, or a picture the caller made (item id -1), pops in with sparkles, and after 2 s the
// form shrinks away and removes itself.
class CongratulationForm : public Form {
public:
    // image: shown instead of the item's icon when id is -1; the form keeps it.
    CongratulationForm(int id, engine::ui::ImageView* image);

    [[nodiscard]] bool init() override;
    // Run once the form has shrunk away, just before it removes itself.
    void setOnClosed(Callback fn) { m_onClosed = std::move(fn); }

    static constexpr float kShownFor = 2.0f;
    static constexpr float kShrinkTime = 0.5f;

private:
    void onCloseScheduleFunc(float dt);
    void onCloseButtonCallback();

    int m_id;
    engine::RefPtr<engine::ui::ImageView> m_image;
    engine::Node* m_dimming = nullptr;
    Callback m_onClosed;
};
