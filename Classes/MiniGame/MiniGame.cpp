/*
 * Shows the list of mini-games and is where a visit begins and ends. loadMiniGame opens the
 * loading screen; init then builds the list from a layout and gives each picture its table index
 * as tag, which a tap hands on to the preview. Closing or the back key goes through quitMiniGame
 * to MiniGTools. The stored HAS_RUN_MINIGAME flag ties the visit together: cleared here on a
 * reset, set by the preview when a game starts, and read on quitting to choose the result.
 */
#include "MiniGame/MiniGame.h"

#include "App/createInitialised.h"
#include "GUI/Form/LayoutNodes.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGamePreview.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniLayout.h"
#include "MiniGame/MiniLoadingLayer.h"
#include "Platform/SupSDK.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::ui::TouchEventType;

namespace {

// Room for nine slots; MiniGameTable decides which of them hold a game.
constexpr int kRows = 3;
constexpr int kColumns = 3;
// Fractions of the window's width: at 960 wide the pictures stand at x 192, 480 and 768.
constexpr float kColumnPlaces[kColumns] = {0.2f, 0.5f, 0.8f};

} // namespace

engine::Scene* MiniGame::createScene() {
    return MiniGTools::sceneWith(create());
}

MiniGame* MiniGame::create() {
    return createInitialised<MiniGame>();
}

// Without `reset` the flag keeps its value, so a game started earlier still makes quitting report
// 0.
engine::Scene* MiniGame::loadMiniGame(bool reset) {
    if (reset) {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setBool("HAS_RUN_MINIGAME", false);
        store.flush();
    }
    return MiniLoadingLayer::createScene();
}

bool MiniGame::init() {
    m_folder = SupSDK::instance()->getGameLanguage();
    LayoutNodes layout(m_folder + "Mini_UI_List.json");
    engine::Node* background = layout.find("Image_Bg");
    engine::Node* coinBackground = layout.find("Image_CoinBg");
    engine::Node* top = layout.find("Panel_Top");
    auto* close = layout.find<engine::ui::Button>("Button_Close");
    engine::Node* title = layout.find("Img_Title");
    engine::Node* bar = layout.find("Image_Bar");
    auto* list = layout.find<engine::ui::ListView>("ListView_Items");
    auto* row = layout.find<engine::ui::Widget>("Panel_Row");
    // Nothing found above is used before this check, and the layout is not attached yet, so a
    // missing node leaves no half-built list.
    if (!layout.isComplete()) {
        return false;
    }
    addChild(layout.getRoot());
    const engine::Size window = engine::Stage::instance().getWindowSize();
    MiniLayout::stretchToWindow(background);
    coinBackground->setVisible(false);
    MiniLayout::placeAtTop(top);
    // With a centred anchor this leaves 10 units to the window's right edge: a button 80 wide in a
    // window 960 wide gets x 910.
    close->setPositionX(window.width - close->getContentSize().width / 2.0f - 10.0f);
    close->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
        onQuitMiniGameClick(sender, static_cast<int>(type));
    });
    title->setPositionX(window.width / 2.0f);
    bar->setAnchorPoint({0.0f, 0.0f});
    // Anchored at its bottom left, the bar touches the window's top: 640 high with a bar of 100
    // gives y 540.
    bar->setPosition(0.0f, window.height - bar->getContentSize().height);
    MiniLayout::stretchToWindowWidth(bar);
    const float topHeight = top->getContentSize().height;
    list->setContentSize({window.width, window.height - topHeight});

    // Holds a reference while the row is detached; its parent's may be the last one, and the row
    // is still needed as the list's model.
    engine::RefPtr<engine::ui::Widget> model(row);
    row->removeFromParent();
    // As wide as the window, so that its pictures stand at their fractions of the window's width.
    row->setContentSize({window.width, row->getContentSize().height});
    list->setItemModel(row);
    // A row is added even when none of its slots has a game; just its pictures are removed then.
    for (int r = 0; r < kRows; ++r) {
        engine::ui::Widget* item = list->pushBackDefaultItem();
        for (int column = 0; column < kColumns; ++column) {
            // Counts row by row from 0, so row 1, column 2 is slot 5. The layout's picture names
            // count from 1, hence the + 1 in the lookup.
            const int slot = kColumns * r + column;
            auto* picture = engine::ui::findNode<engine::ui::ImageView>(item, "Item_" + std::to_string(column + 1));
            if (picture == nullptr) {
                continue;
            }
            const MiniGameRecord* game = MiniGameTable::getRecord(slot);
            // Taken out rather than left blank, so that an unused slot offers nothing to tap.
            if (game == nullptr) {
                picture->removeFromParent();
                continue;
            }
            picture->loadTexture(m_folder + game->listPicture);
            picture->setPositionX(window.width * kColumnPlaces[column]);
            picture->setTag(slot);
            picture->setTouchEnabled(true);
            picture->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
                onListItemClick(sender, static_cast<int>(type));
            });
        }
    }
    MiniGTools* tools = MiniGTools::getInstance();
    // Runs for each list built, so coming back from a preview asks for both ads again.
    tools->showNormalPopAd();
    tools->showBannerAd();
    return true;
}

void MiniGame::onEnter() {
    engine::Layer::onEnter();
    setKeyboardEnabled(true);
}

void MiniGame::onExit() {
    setKeyboardEnabled(false);
    engine::Layer::onExit();
}

void MiniGame::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    // Switched off before leaving, so a second back press cannot pop another scene.
    setKeyboardEnabled(false);
    quitMiniGame();
}

void MiniGame::onListItemClick(engine::ui::Widget* sender, int type) {
    switch (static_cast<TouchEventType>(type)) {
    case TouchEventType::Began:
        sender->setScale(1.1f);
        break;
    case TouchEventType::Moved:
    case TouchEventType::Cancelled:
        sender->setScale(1.0f);
        break;
    case TouchEventType::Ended:
        MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
        sender->setScale(1.0f);
        // Replaces the scene instead of pushing one, so the single pop in returnGameMainScene is
        // enough to leave from the list.
        engine::Stage::instance().replace(MiniGamePreview::createScene(sender->getTag()));
        break;
    }
}

void MiniGame::onQuitMiniGameClick(engine::ui::Widget* sender, int type) {
    if (static_cast<TouchEventType>(type) != TouchEventType::Ended) {
        return;
    }
    MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
    // Closes both ways to quit again while this one takes effect: the back key here, the button on
    // the next line.
    setKeyboardEnabled(false);
    MiniGTools::delayEnableWidget(sender);
    quitMiniGame();
}

void MiniGame::quitMiniGame() {
    // A flag that was never stored reads as false and so gives 2.
    const bool played = engine::SettingsStore::instance().getBool("HAS_RUN_MINIGAME", false);
    MiniGTools::getInstance()->returnGameMainScene(played ? 0 : 2);
}
