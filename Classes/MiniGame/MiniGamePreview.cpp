/*
 * Shows one game's picture and title and starts that game on request. The index given at creation
 * chooses the table record for the pictures and, in createGameLayer, the scene to start. The
 * screen is built on first entry; from there the start button replaces it with the game, and the
 * back key with a new list. A successful start also sets the flag that MiniGame reads when the
 * visit ends.
 */
#include "MiniGame/MiniGamePreview.h"

#include "App/createInitialised.h"
#include "GUI/Form/LayoutNodes.h"
#include "MiniGame/MiniBaseLayer.h"
#include "MiniGame/MiniFindCatScene.h"
#include "MiniGame/MiniFishingScene.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniHitMouseScene.h"
#include "MiniGame/MiniLayout.h"
#include "Platform/SupSDK.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using engine::ui::TouchEventType;

engine::Scene* MiniGamePreview::createScene(int index) {
    return MiniGTools::sceneWith(create(index));
}

MiniGamePreview* MiniGamePreview::create(int index) {
    return createInitialised<MiniGamePreview>(index);
}

// Cases must match the MiniGameTable indexes that the list puts in its tags. An index without a
// case gives null, and the start button then does nothing more.
MiniBaseLayer* MiniGamePreview::createGameLayer(int index) {
    switch (index) {
    case MiniGameTable::kHitMouse:
        return MiniHitMouseScene::create();
    case MiniGameTable::kFindCat:
        return MiniFindCatScene::create();
    case MiniGameTable::kFishing:
        return MiniFishingScene::create();
    default:
        engine::log("MINIGAME: game %d not built yet", index);
        return nullptr;
    }
}

void MiniGamePreview::onEnter() {
    engine::Layer::onEnter();
    setKeyboardEnabled(true);
    if (!m_built) {
        // Set before build(), so the layout is attached at most once however often the layer is
        // entered, and a failed build is not tried again.
        m_built = true;
        build();
    }
}

void MiniGamePreview::onExit() {
    setKeyboardEnabled(false);
    engine::Layer::onExit();
}

void MiniGamePreview::build() {
    const MiniGameRecord* game = MiniGameTable::getRecord(m_index);
    const std::string folder = SupSDK::instance()->getGameLanguage();
    LayoutNodes layout(folder + "Mini_UI_Select.json");
    engine::Node* background = layout.find("Image_Bg");
    engine::Node* top = layout.find("Panel_Top");
    auto* start = layout.find<engine::ui::Button>("Button_Start");
    engine::Node* bar = layout.find("Image_Bar");
    engine::Node* preview = layout.find("Image_Preview");
    auto* picture = layout.find<engine::ui::ImageView>("Image_Game");
    auto* title = layout.find<engine::ui::ImageView>("Image_Name_Title");
    // The record is checked before its paths are read below. After a failure the layer stays
    // empty, but the back key still works because onEnter enabled it before building.
    if (!layout.isComplete() || game == nullptr) {
        engine::log("MINIGAME: preview of game %d not built", m_index);
        return;
    }
    addChild(layout.getRoot());
    const engine::Size window = engine::Stage::instance().getWindowSize();
    MiniLayout::stretchToWindow(background);
    MiniLayout::placeAtTop(top);
    start->setPositionX(window.width - start->getContentSize().width / 2.0f - 10.0f);
    start->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onStartGameClick(sender, static_cast<int>(type)); });
    bar->setAnchorPoint({0.0f, 0.0f});
    bar->setPosition(0.0f, window.height - bar->getContentSize().height);
    MiniLayout::stretchToWindowWidth(bar);
    // Centres the preview in the space under the top panel: a window 640 high with a panel of 100
    // gives y 270, the middle of the remaining 540.
    preview->setPosition(window.width / 2.0f, window.height / 2.0f - top->getContentSize().height / 2.0f);
    picture->loadTexture(folder + game->previewPicture);
    title->loadTexture(folder + game->titlePicture);
}

void MiniGamePreview::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    // Keeps a second press from replacing the scene again.
    setKeyboardEnabled(false);
    engine::Stage::instance().replace(MiniGame::createScene());
}

void MiniGamePreview::onStartGameClick(engine::ui::Widget*, int type) {
    if (static_cast<TouchEventType>(type) != TouchEventType::Ended) {
        return;
    }
    MiniGTools* tools = MiniGTools::getInstance();
    tools->playEffect(EFFECT_BUTTON);
    MiniBaseLayer* layer = createGameLayer(m_index);
    // Leaving here keeps the preview on the stage and the flag untouched, so a game that could not
    // be built does not count as played.
    if (layer == nullptr) {
        return;
    }
    MiniGTools::preloadAllEffect();
    // Makes quitMiniGame report 0 from now on, until loadMiniGame(true) clears it.
    engine::SettingsStore::instance().setBool("HAS_RUN_MINIGAME", true);
    engine::Stage::instance().replace(MiniGTools::sceneWith(layer));
}
