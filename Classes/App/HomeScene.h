#pragma once

#include "App/SceneBase.h"

// The home screen with the play button: it holds the home form.
class HomeScene : public SceneBase {
public:
    // Autoreleased; null when it cannot be built.
    [[nodiscard]] static HomeScene* create();
    bool init();
};
