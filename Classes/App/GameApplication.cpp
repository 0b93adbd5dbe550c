#include "App/GameApplication.h"

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

engine::ContextAttributes GameApplication::getContextAttributes() const {
    // The painting boards need the 8-bit stencil.
    return {8, 8, 8, 8, 24, 8};
}

bool GameApplication::onLaunch() {
    engine::Stage& stage = engine::Stage::instance();
    stage.setFrameInterval(1.0f / 60.0f);
    stage.start(engine::Scene::create());
    return true;
}

void GameApplication::onEnterBackground() { engine::Stage::instance().pause(); }

void GameApplication::onEnterForeground() { engine::Stage::instance().resume(); }
