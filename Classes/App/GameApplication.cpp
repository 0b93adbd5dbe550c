/*
 * Takes the program from an opened view to its first scene and keeps the daily launch count.
 * onLaunch depends on its order: the view must exist before its pixels are measured, the design
 * size is set before a scene is built, and the player is created before countLaunchDay, which
 * reads EntityMgr's m_player directly. SceneManager::onGameInit shows the logo, and the chosen
 * start screen then replaces it or leaves it standing.
 */
#include "App/GameApplication.h"

#include "App/SceneManager.h"
#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Entity/SaveManage.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIFactory.h"
#include "Platform/NativeCallbacks.h"

#include "engine/core/Clock.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/platform/View.h"

namespace {

constexpr int kCountedDays = 8;

// Sets the GAME globals from the screen's pixels; the SUP globals hold the same design size.
void adaptToScreen(engine::Size pixels) {
    // On a 1080 x 2340 screen the design is 640 x 1386.7, so the scales are 1 and about 1.44, and
    // one design point covers 1.6875 pixels on both axes. The two GAME_DESTINY values agree
    // because the design area keeps the screen's aspect ratio.
    const engine::Size design = SupLayout::adaptDesignSize(pixels);
    GAME_DEFAULT_H = design.height;
    GAME_DEFAULT_W = design.width;
    GAME_SCALE_X = design.width / 640.0f;
    GAME_SCALE_Y = design.height / 960.0f;
    GAME_DESTINY_X = pixels.width / design.width;
    GAME_DESTINY_Y = pixels.height / design.height;
}

} // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

engine::ContextAttributes GameApplication::getContextAttributes() const {
    // The painting boards need the 8-bit stencil.
    return {8, 8, 8, 8, 24, 8};
}

bool GameApplication::onLaunch() {
    engine::Stage& stage = engine::Stage::instance();
    // A view the platform has already opened is used as it is. Otherwise the game opens its own,
    // and a failure ends the launch before the player, the saves or the scenes are touched.
    if (engine::View::current() == nullptr) {
        m_ownView = engine::View::open("zorvanta", 640, 960);
        if (!m_ownView) {
            return false;
        }
        m_ownView->attachTo(stage);
        // The adaptation below measures the stage's pixels, so the stage needs the real frame size
        // first.
        stage.setWindowSizeInPixels(m_ownView->getFrameSize());
    }
    // The host may call back as soon as the game runs.
    NativeCallbacks::install();

    // Must run before the SUP globals are read for the design size; until then they hold the plain
    // 640 x 960 whatever the screen.
    SupLayout::SupLayoutInit();
    adaptToScreen(stage.getWindowSizeInPixels());
    const engine::Size design{SUP_DEFAULT_W, SUP_DEFAULT_H};
    engine::View::current()->setDesignResolution(design);
    stage.setDesignSize(design);
    stage.setFrameInterval(1.0f / 60.0f);

    Player* player = EntityMgr::instance()->createPlayer();
    SaveManage* save = SaveManage::instance();
    save->setBoolSave("JumpLanguageType", true);
    player->m_languageFlag = 1;
    const int64_t now = engine::Clock::instance().nowSeconds();

    SceneManager* scenes = SceneManager::instance();
    scenes->onGameInit();

    save->setBoolSave("shou", true);
    save->setBoolSave("rateclose", false);
    save->setIntSave("gametwice", 0);
    countLaunchDay(now);
    // The logo scene is already running here, so the other cases replace it. The mini-games need
    // the home scene as the current one first, because their world is pushed on top of it.
    switch (m_startScreen) {
    case StartScreen::Logo:
        break;
    case StartScreen::Minigames:
        scenes->onStatusChanged(SCENE_HOME);
        scenes->gotoMinigame();
        break;
    case StartScreen::Hub:
        player->m_fromHome = true;
        scenes->onStatusChanged(SCENE_SELECT);
        break;
    case StartScreen::Shop:
        scenes->onStatusChanged(SCENE_SELECT);
        if (Form* shop = UIFactory::instance()->showStoreForm()) {
            scenes->getCurrentScene()->addChild(shop, 5);
        }
        break;
    case StartScreen::Room:
        // GameScene::init reads the customer and the room from the player while the scene is being
        // built, so both are set before the scene change.
        player->m_currRoleId = player->readroleid();
        player->m_currRoom = m_startRoom;
        scenes->onStatusChanged(SCENE_GAME);
        break;
    }
    return true;
}

void GameApplication::countLaunchDay(int64_t now) {
    SaveManage* save = SaveManage::instance();
    const long last = save->getIntSave("TIME_JILU", 0);
    const int days = save->getIntSave("TIME_DAY", 0);
    // On the very first launch `last` is 0, which falls on another day than `now`, so the day
    // counts. Once 8 days are counted nothing is written any more, the customer reset included.
    if (days >= kCountedDays || SupLayout::isSameDay(static_cast<long>(now), last)) {
        return;
    }
    Player* player = EntityMgr::instance()->m_player;
    player->saveroleid(0);
    save->setIntSave("TIME_JILU", static_cast<int>(now));
    if (days <= 0) {
        player->saveAchievementALLID();
    }
    // Starting from 0, the first day stores 1 and saves achievement 1, a second launch that day
    // returns above, and the eighth day stores 8 and saves achievement 8.
    save->setIntSave("TIME_DAY", days + 1);
    player->saveAchievementID(days + 1, 1);
}

void GameApplication::onEnterBackground() {
    engine::Stage::instance().pause();
}

void GameApplication::onEnterForeground() {
    engine::Stage::instance().resume();
}
