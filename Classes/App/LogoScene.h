#pragma once

#include "App/SceneBase.h"

// The logo screen shown at launch: it holds the logo form.
class LogoScene : public SceneBase {
public:
    // Autoreleased; null when it cannot be built.
    [[nodiscard]] static LogoScene* create();
    bool init();
};
