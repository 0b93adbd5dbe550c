#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The mini-game world's loading screen: a picture with three dots that count up for 3 s, then the list
// screen. Built when it enters the stage; the back key is taken (and ignored) while it shows.
class MiniLoadingLayer : public engine::Layer {
public:
    [[nodiscard]] static engine::Scene* createScene();
    [[nodiscard]] static MiniLoadingLayer* create();
    bool init() { return true; }

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] const std::vector<engine::Node*>& getDots() const { return m_dots; }

private:
    void build();
    void tickDots();
    void finish();

    std::string m_folder;
    std::vector<engine::Node*> m_dots;
    int m_dotCount = 0;
};
