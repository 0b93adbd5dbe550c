/*
 * Moves the game between its scenes and connects the mini-game world to sound and ads. A change
 * builds the new scene, hands it to the stage and only then records it; the old scene's destructor
 * calls back into onSceneDestroyed, which has the caches purged. The mini-game shell is pushed
 * rather than recorded, so the scene beneath stays current and the result callback can restart the
 * music there. onGameInit comes first, since the logo scene is what starts the stage.
 */
#include "App/SceneManager.h"

#include "App/GameScene.h"
#include "App/HomeScene.h"
#include "App/LogoScene.h"
#include "App/SelectScene.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGame.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

engine::Scene* SceneManager::createScene(ESceneID id) {
    switch (id) {
    case SCENE_LOGO:
        return LogoScene::create();
    case SCENE_HOME:
        return HomeScene::create();
    case SCENE_SELECT:
        return SelectScene::create();
    case SCENE_GAME:
        return GameScene::create();
    default:
        return nullptr;
    }
}

void SceneManager::onGameInit() {
    // The search path is added before the logo scene, whose form is built inside onStartGame.
    engine::FileSystem::instance().addSearchPath("res");
    onStartGame();
    installMinigameHooks();
}

void SceneManager::onStartGame() {
    onStatusChanged(SCENE_LOGO);
}

void SceneManager::onStatusChanged(ESceneID id) {
    if (id == m_currentSceneId) {
        return;
    }
    // Recorded before the build, so it differs from the current id after a failure: asking for the
    // hub (3) from home (2) without success leaves requested 3 and current 2.
    m_requestedSceneId = id;
    engine::Scene* scene = nullptr;
    if (id >= SCENE_LOGO && id <= SCENE_GAME) {
        scene = createScene(id);
        if (scene == nullptr) {
            engine::log("SCENE: scene %d not created: staying in scene %d", id, m_currentSceneId);
            return;
        }
        engine::Stage& stage = engine::Stage::instance();
        // The logo is the first scene, when the stage has nothing to replace yet.
        if (id == SCENE_LOGO) {
            stage.start(scene);
        } else {
            stage.replace(scene);
        }
    }
    m_currentScene = scene;
    m_currentSceneId = id;
}

void SceneManager::removeUnusedTextures() {
    engine::SpriteFrameCache::instance().purgeUnused();
    engine::Stage::instance().getScheduler().schedule([](float) { engine::TextureCache::instance().purgeUnused(); },
                                                      this, 0.02f, 0, 0.0f, false, "SCHEDULE_CLEAR");
}

void SceneManager::onSceneDestroyed(engine::Scene* scene) {
    // If the old scene dies after its successor was recorded, the pointers differ and the
    // successor stays current. Without this test its pointer would be lost.
    if (scene == m_currentScene) {
        m_currentScene = nullptr;
    }
    removeUnusedTextures();
}

void SceneManager::gotoMinigame() {
    gotoMinigame(MiniGame::loadMiniGame(true));
}

void SceneManager::gotoMinigame(engine::Scene* shell) {
    if (shell == nullptr) {
        engine::log("MINIGAME: no mini-game scene to enter");
        return;
    }
    engine::Stage::instance().push(shell);
    SoundManage::instance()->stopMusic();
    // Set on each entry, so the result of this visit reaches onMinigameResult.
    MiniGTools::getInstance()->SetResultCallback(&SceneManager::onMinigameResult);
}

void SceneManager::onMinigameResult(int result) {
    Player* player = EntityMgr::instance()->createPlayer();
    // The win is settled at once and does not depend on a current scene; only the music below
    // needs one to run its delayed action on.
    if (result == 1) {
        player->jiesuan();
    }
    engine::Scene* scene = instance()->m_currentScene;
    if (scene == nullptr) {
        engine::log("MINIGAME: no scene to restart the music in after result %d", result);
        return;
    }
    scene->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([player] {
                                                   SoundManage::instance()->stopMusic();
                                                   player->soundpl();
                                               })}));
}

// Three hooks reach the game: the sound query, the interstitial on confirming the second pop-up,
// and the exit call when a pop-up ad is hidden. The others answer true or do nothing. The sound
// switch is read at each call, so a change during a mini-game takes effect.
void SceneManager::installMinigameHooks() {
    MiniGTools* tools = MiniGTools::getInstance();
    tools->isSoundEnabledHook = [] { return SoundManage::instance()->isSoundOn(); };
    tools->isNativeAdLoadedHook = [] { return true; };
    tools->showNativeAdHook = [](engine::Rect, int) {};
    tools->hideNativeAdHook = [] {};
    tools->showLoadingNativeAdHook = [] {};
    tools->showPop1Hook = [] {};
    tools->showPop2Hook = [] {};
    tools->confirmPop2Hook = [] { SupSDK::instance()->showInterstitialVideoAd("pause"); };
    tools->showNormalPopAdHook = [] {};
    tools->hidePopAdHook = [] { SupSDK::instance()->exitAD({}); };
    tools->isRejectPopAndNativeHook = [] { return true; };
    tools->isShowRandomPopAvailableHook = [] { return true; };
}
