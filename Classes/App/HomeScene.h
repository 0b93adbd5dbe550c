#pragma once

#include "engine/scene/Scene.h"

// The home screen with the play button: it holds the home form.
class HomeScene : public engine::Scene {
public:
    // Autoreleased; null when it cannot be built.
    [[nodiscard]] static HomeScene* create();
    bool init();

protected:
    ~HomeScene() override;
};
