#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Scene;
namespace ui {
class Widget;
}
} // namespace engine

class MiniBaseLayer;

// One game's preview: its title and picture with a start button. Start opens the game's round; the back
// key goes back to the list. Built when it enters the stage.
class MiniGamePreview : public engine::Layer {
public:
    [[nodiscard]] static engine::Scene* createScene(int index);
    [[nodiscard]] static MiniGamePreview* create(int index);
    // The initialised round layer of game `index`, autoreleased; null when it cannot be built.
    [[nodiscard]] static MiniBaseLayer* createGameLayer(int index);

    explicit MiniGamePreview(int index) : m_index(index) {}
    bool init() { return true; }
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key) override;

    void onStartGameClick(engine::ui::Widget* sender, int type);
    [[nodiscard]] int getIndex() const { return m_index; }

private:
    void build();

    int m_index;
    bool m_built = false;
};
