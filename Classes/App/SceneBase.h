#pragma once

#include "engine/scene/Scene.h"

// The base of the game's scenes: its destruction tells the scene manager, which forgets the scene if it was
// the current one and removes the textures nothing uses any more. Every scene SceneManager builds derives
// from it rather than from engine::Scene, so none can forget to.
class SceneBase : public engine::Scene {
protected:
    ~SceneBase() override;
};
