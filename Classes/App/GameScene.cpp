#include "App/GameScene.h"

#include "App/createInitialised.h"

#include "engine/core/Log.h"

GameScene* GameScene::create() {
    return createInitialised<GameScene>();
}

bool GameScene::init() {
    engine::log("SCENE: the rooms of the game scene are not built yet");
    return true;
}
