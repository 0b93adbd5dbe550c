#pragma once

#include "App/SceneBase.h"

// The scene of the four rooms: the room background, the customer and the room form in front.
class GameScene : public SceneBase {
public:
    // Autoreleased; null when it cannot be built.
    [[nodiscard]] static GameScene* create();
    bool init();
};
