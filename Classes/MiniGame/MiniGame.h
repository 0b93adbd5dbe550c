#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Scene;
namespace ui {
class Widget;
}
} // namespace engine

// The mini-game list: one row with the three games' pictures; a tap opens a game's preview, the close button
// and the back key leave the world (result 0 when a game was started during this visit, else 2).
class MiniGame : public engine::Layer {
public:
    [[nodiscard]] static engine::Scene* createScene();
    [[nodiscard]] static MiniGame* create();
    // The world's way in: the loading screen, then this list. `reset` starts a new visit: no game started.
    [[nodiscard]] static engine::Scene* loadMiniGame(bool reset);

    bool init();
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key) override;

    void onListItemClick(engine::ui::Widget* sender, int type);
    void onQuitMiniGameClick(engine::ui::Widget* sender, int type);

private:
    void quitMiniGame();

    std::string m_folder;
};
