#pragma once

#include "GUI/Form/Form.h"

#include <cstdint>
#include <vector>

namespace engine {
class RefCounted;
}
namespace engine::ui {
class Widget;
enum class TouchEventType;
} // namespace engine::ui

// The hub's "achievement complete" card: it marks every complete achievement whose gold is still to be
// collected as announced, and a tap on it opens the achievements form, which takes the card away.
class UIComplete : public Form {
public:
    UIComplete();
    ~UIComplete() override;

    [[nodiscard]] bool init() override;

    // Every achievement of the list that is complete and not collected is marked announced.
    void showac();
    void onQUButtonCallback(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onCloseButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The achievements form has opened: the card goes.
    void onRemove(engine::RefCounted* sender);

private:
    std::vector<int32_t> m_ids;
    engine::ui::Widget* m_dimPanel = nullptr;
    engine::ui::Widget* m_picture = nullptr;
};
