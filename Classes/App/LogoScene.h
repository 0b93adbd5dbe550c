#pragma once

#include "engine/scene/Scene.h"

// The logo screen shown at launch: it holds the logo form.
class LogoScene : public engine::Scene {
public:
    // Autoreleased; null when it cannot be built.
    [[nodiscard]] static LogoScene* create();
    bool init();

protected:
    ~LogoScene() override;
};
