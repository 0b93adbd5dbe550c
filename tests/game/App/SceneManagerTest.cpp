/*
 * Tests how the scene manager and the stage work together. A request made through onStatusChanged
 * is carried out by the frames that follow, so the tests ask for a scene, run frames and then
 * compare the manager's current scene and id with what the stage is running. Further tests cover
 * the delayed purge of a left scene's textures, a scene that fails to build, and mini games, which
 * lie on top of the current scene and report their result through MiniGTools.
 */
#include "App/SceneManager.h"

#include "App/GameScene.h"
#include "App/HomeScene.h"
#include "App/LogoScene.h"
#include "App/SelectScene.h"
#include "Entity/Player.h"
#include "support/GameTest.h"
#include "MiniGame/MiniGTools.h"
#include "Platform/SoundManage.h"

#include "engine/core/NotificationCenter.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

#include <vector>

namespace {

class SceneManagerTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clearKeys({"Daoju_fan"});
        EntityMgr::instance()->createPlayer();
    }
    // The tests subscribe with the fixture as owner and with callbacks that refer to their local
    // variables, so these must be gone before another test posts the same notification.
    void TearDown() override { engine::NotificationCenter::instance().unsubscribeAll(this); }

    static SceneManager* manager() { return SceneManager::instance(); }
    static engine::Scene* running() { return engine::Stage::instance().getRunningScene(); }
};

} // namespace

TEST_F(SceneManagerTest, EachIdShowsItsScene) {
    showScene(SCENE_LOGO);
    EXPECT_NE(dynamic_cast<LogoScene*>(running()), nullptr);
    showScene(SCENE_HOME);
    EXPECT_NE(dynamic_cast<HomeScene*>(running()), nullptr);
    showScene(SCENE_SELECT);
    EXPECT_NE(dynamic_cast<SelectScene*>(running()), nullptr);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 1);
    showScene(SCENE_GAME);
    EXPECT_NE(dynamic_cast<GameScene*>(running()), nullptr);
    EXPECT_EQ(manager()->getCurrentScene(), running());
    EXPECT_EQ(manager()->getCurrentSceneId(), SCENE_GAME);
    // A count of 1 after four switches shows that each scene replaced the last instead of being
    // stacked on it.
    EXPECT_EQ(engine::Stage::instance().getSceneCount(), 1u);
}

TEST_F(SceneManagerTest, SwitchingToTheCurrentSceneIsIgnored) {
    showScene(SCENE_SELECT);
    engine::Scene* hub = running();
    showScene(SCENE_SELECT);
    EXPECT_EQ(running(), hub);
    EXPECT_EQ(manager()->getCurrentScene(), hub);
}

// The scene goes first and its textures a little later. Of the frames of 0.01 s, the first two
// make the switch and leave the texture in the cache, and the third purges it.
TEST_F(SceneManagerTest, LeavingASceneDestroysItAndPurgesItsTexturesShortlyAfter) {
    showScene(SCENE_SELECT);
    engine::TextureCache& textures = engine::TextureCache::instance();
    running()->addChild(
        engine::Sprite::createWithTexture(textures.add("test/hub_only.png", engine::Image(2, 2, true))));
    bool hubGone = false;
    // Reports its own destruction. As a child of the scene it goes when the scene's tree is
    // destroyed, which avoids looking at the scene through a pointer that may no longer be valid.
    struct Watch : engine::Node {
        bool* gone = nullptr;
        ~Watch() override { *gone = true; }
    };
    auto* watch = engine::createAutoreleased<Watch>();
    watch->gone = &hubGone;
    running()->addChild(watch);

    manager()->onStatusChanged(SCENE_GAME);
    support::runFrames(2, 0.01f);
    EXPECT_TRUE(hubGone);
    EXPECT_NE(textures.get("test/hub_only.png"), nullptr); // 0.01 s after the switch
    engine::Stage::instance().runFrame(0.01f);
    EXPECT_EQ(textures.get("test/hub_only.png"), nullptr);
}

// The sheet is used by the frame and the frame by the sprite, so the cached frame has to go as
// well before the sheet can be freed.
TEST_F(SceneManagerTest, LeavingASceneAlsoPurgesTheSpriteFramesOnlyItUsed) {
    showScene(SCENE_SELECT);
    engine::TextureCache& textures = engine::TextureCache::instance();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    engine::Texture2D* sheet = textures.add("test/hub_sheet.png", engine::Image(4, 4, true));
    frames.addFrame("hub_only_frame.png", engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 2, 2)));
    running()->addChild(engine::Sprite::createWithSpriteFrameName("hub_only_frame.png"));

    manager()->onStatusChanged(SCENE_GAME);
    support::runFrames(4, 0.01f);
    EXPECT_FALSE(frames.hasFrame("hub_only_frame.png"));
    EXPECT_EQ(textures.get("test/hub_sheet.png"), nullptr);
}

TEST_F(SceneManagerTest, ASceneThatCannotBeBuiltKeepsTheOldOne) {
    // A manager whose rooms fail to build.
    struct WithoutRooms : SceneManager {
        // Fails for the room only and leaves the other ids to the real manager, so the hub can be
        // shown first.
        engine::Scene* createScene(ESceneID id) override {
            return id == SCENE_GAME ? nullptr : SceneManager::createScene(id);
        }
    } scenes;
    scenes.onStatusChanged(SCENE_SELECT);
    engine::Stage::instance().runFrame(support::FrameStep);
    engine::Scene* hub = running();
    support::LogCapture log;
    scenes.onStatusChanged(SCENE_GAME);
    engine::Stage::instance().runFrame(support::FrameStep);
    EXPECT_EQ(running(), hub);
    EXPECT_EQ(scenes.getCurrentScene(), hub);
    // The current id moves only once a scene has been built, while the requested id keeps the
    // request that failed.
    EXPECT_EQ(scenes.getCurrentSceneId(), SCENE_SELECT);
    EXPECT_EQ(scenes.getRequestedSceneId(), SCENE_GAME);
    EXPECT_TRUE(log.contains("SCENE: scene 4 not created"));
}

// Unlike a scene that fails to build, an id without a scene does become the current id. The
// manager then has no current scene, although the stage goes on running the old one.
TEST_F(SceneManagerTest, OtherIdsOnlyChangeTheCurrentId) {
    showScene(SCENE_HOME);
    engine::Scene* home = running();
    showScene(static_cast<ESceneID>(7));
    EXPECT_EQ(running(), home);
    EXPECT_EQ(manager()->getCurrentSceneId(), 7);
    EXPECT_EQ(manager()->getCurrentScene(), nullptr);
}

// The mini game is put on top of the hub, so the stage holds two scenes while the manager's id
// stays that of the hub. Result 1 is settled inside the call itself: the 100 is paid and the key
// is back at 0 before another frame runs.
TEST_F(SceneManagerTest, AWonMiniGameIsSettledInTheSceneUnderneath) {
    showScene(SCENE_SELECT);
    engine::Scene* hub = running();
    std::vector<int> paid;
    engine::NotificationCenter::instance().subscribe(this, "Glob_lucky", [&paid](engine::RefCounted* object) {
        paid.push_back(static_cast<engine::IntegerBox*>(object)->getValue());
    });
    engine::SettingsStore::instance().setInt("Daoju_fan", 1);

    manager()->gotoMinigame(engine::Scene::create());
    engine::Stage::instance().runFrame(support::FrameStep);
    EXPECT_EQ(engine::Stage::instance().getSceneCount(), 2u);
    EXPECT_NE(running(), hub);
    EXPECT_EQ(manager()->getCurrentSceneId(), SCENE_SELECT);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), -1);

    MiniGTools::getInstance()->returnGameMainScene(1);
    EXPECT_EQ(paid, std::vector<int>{100});
    EXPECT_EQ(engine::SettingsStore::instance().getInt("Daoju_fan", -1), 0);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 1); // the settlement's own music
    // Silences the settlement's music, so the -1 below shows that the hub has not yet started its
    // own. The 0.5 s run out between the 28th and the 32nd frame.
    SoundManage::instance()->stopMusic();
    support::runFrames(28); // back in the hub, the music restarts 0.5 s later
    EXPECT_EQ(running(), hub);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), -1);
    support::runFrames(4);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 1);
}

// Result 2 pays nothing. The second return must not take another scene off the stage either, which
// is why the count has to end at 1 with home still there.
TEST_F(SceneManagerTest, AnyOtherResultOnlyRestartsTheMusicOnce) {
    showScene(SCENE_HOME);
    int paid = 0;
    engine::NotificationCenter::instance().subscribe(this, "TANGCHU_GLOB", [&paid](engine::RefCounted*) { ++paid; });

    manager()->gotoMinigame(engine::Scene::create());
    engine::Stage::instance().runFrame(support::FrameStep);
    MiniGTools::getInstance()->returnGameMainScene(2);
    MiniGTools::getInstance()->returnGameMainScene(2); // left twice: the callback has been used up
    support::runFrames(33);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 0);
    EXPECT_EQ(engine::Stage::instance().getSceneCount(), 1u);
}

// The sound switch is changed after onGameInit and the answer follows it both ways, so the hook
// has to read the setting at each call and not keep a copy.
TEST_F(SceneManagerTest, TheMiniGameHooksAnswerForTheGame) {
    manager()->onGameInit();
    MiniGTools* tools = MiniGTools::getInstance();
    SoundManage::instance()->setSoundOn(false);
    EXPECT_FALSE(tools->isSoundEnabled());
    SoundManage::instance()->setSoundOn(true);
    EXPECT_TRUE(tools->isSoundEnabled());
    EXPECT_TRUE(tools->isNativeAdLoaded());
    EXPECT_TRUE(tools->isRejectPopAndNative());
    EXPECT_TRUE(tools->isShowRandomPopAvailable());
    EXPECT_FALSE(tools->isPopAdLoaded());
}

TEST_F(SceneManagerTest, EveryGameSceneTellsTheManagerWhenItIsGone) {
    for (ESceneID id : {SCENE_LOGO, SCENE_HOME, SCENE_SELECT, SCENE_GAME}) {
        showScene(id);
        ASSERT_NE(manager()->getCurrentScene(), nullptr) << id;
        // Goes past the manager straight to the stage, so the manager can learn of the loss only
        // from the scene itself. Without that it would keep a pointer to a destroyed scene.
        engine::Stage::instance().replace(engine::Scene::create());
        engine::Stage::instance().runFrame(support::FrameStep);
        EXPECT_EQ(manager()->getCurrentScene(), nullptr) << id;
    }
}
