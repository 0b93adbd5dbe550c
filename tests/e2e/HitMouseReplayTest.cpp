// Hit the mouse played through its replays, with the arguments of their .args files, as a player would: from the
// mini-game list to the preview, the countdown and a whole round, then out of the world to the home screen.
#include "App/SceneManager.h"
#include "Entity/CommonData.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniHitMouseScene.h"
#include "e2e/ReplayShots.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Widget.h"
#include "support/LogCapture.h"
#include "support/RunningScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// What the replay brought on screen, watched every frame.
struct Seen {
    int bestScore = -1;
    bool overPanel = false;
    bool wonTitle = false;
    bool retryShown = false;
    bool listAfterRound = false;
    std::size_t scenes = 0; // on the last frame
    float pausedMusic = -1.0f;
    float pausedEffects = -1.0f;
    float resumedMusic = -1.0f;
    float resumedEffects = -1.0f;
};

void watch(Seen& seen) {
    const uint64_t frame = engine::Stage::instance().getFrameCount();
    seen.scenes = engine::Stage::instance().getSceneCount();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    if (auto* round = support::runningChild<MiniHitMouseScene>()) {
        seen.bestScore = std::max(seen.bestScore, round->getScore());
        if (engine::Node* panel = round->getGameOverPanel()) {
            seen.overPanel = true;
            seen.wonTitle = engine::ui::findNode(panel, "Img_Success_Title")->isVisible();
            seen.retryShown = engine::ui::findNode(panel, "Button_Retry")->isVisible();
        }
        // The lost replay presses back at 20 s and again at 21 s.
        if (frame == 20 * 60 + 30) {
            seen.pausedMusic = audio.getMusicVolume();
            seen.pausedEffects = audio.getEffectsVolume();
        } else if (frame == 21 * 60 + 30) {
            seen.resumedMusic = audio.getMusicVolume();
            seen.resumedEffects = audio.getEffectsVolume();
        }
    }
    if (seen.overPanel && support::runningChild<MiniGame>() != nullptr) {
        seen.listAfterRound = true;
    }
}

struct Played {
    int code = -1;
    Seen seen;
    int startingGold = 0;
};

Played playReplay(const std::string& name, long frames) {
    const e2e::Replay replay(name);
    EXPECT_EQ(replay.argument("--start"), "minigames");
    EXPECT_FALSE(replay.prepare().empty());
    engine::RunOptions options = replay.run(frames);
    options.screenshotDir = e2e::shotsFolder(name);
    options.shotEvery = 600;
    Played played;
    e2e::WatchedGame game(GameApplication::StartScreen::Minigames, [&played] { watch(played.seen); });
    played.code = e2e::playGame(options, game);
    played.startingGold = EntityMgr::instance()->createPlayer()->m_commonDataList.getCommonDataByID(1)->m_defaultValue;
    return played;
}

} // namespace

TEST(HitMouseReplay, AWonRoundPaysItsBonusBackOnTheHomeScreen) {
    support::LogCapture log;
    const Played played = playReplay("hitmouse-won", 7980);
    ASSERT_EQ(played.code, 0);
    EXPECT_GE(played.seen.bestScore, 40);
    EXPECT_TRUE(played.seen.overPanel);
    EXPECT_TRUE(played.seen.wonTitle);
    EXPECT_FALSE(played.seen.retryShown);
    EXPECT_FALSE(played.seen.listAfterRound);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_EQ(played.seen.scenes, 1u);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_EQ(store.getInt("TotalGoldSum", -1), played.startingGold + 100);
    EXPECT_TRUE(store.getBool("HAS_RUN_MINIGAME", false));
    for (const std::string& line : log.lines()) {
        for (const char* module : {"LAYOUT:", "SKELETON:", "ARMATURE:", "PARTICLE:", "TEXTURE:", "IMAGE:", "SHEET:"}) {
            EXPECT_EQ(line.find(module), std::string::npos) << line;
        }
    }
}

TEST(HitMouseReplay, ARoundWithoutTapsIsLostAndLeavesTheGoldAlone) {
    const Played played = playReplay("hitmouse-lost", 8220);
    ASSERT_EQ(played.code, 0);
    EXPECT_EQ(played.seen.bestScore, 0);
    EXPECT_TRUE(played.seen.overPanel);
    EXPECT_FALSE(played.seen.wonTitle);
    EXPECT_TRUE(played.seen.retryShown);
    // Quitting a lost round goes back through the loading screen to the list, and closing the list leaves.
    EXPECT_TRUE(played.seen.listAfterRound);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_EQ(played.seen.scenes, 1u);
    // The back key paused with the sound muted, the second one resumed with the old volumes.
    EXPECT_FLOAT_EQ(played.seen.pausedMusic, 0.0f);
    EXPECT_FLOAT_EQ(played.seen.pausedEffects, 0.0f);
    EXPECT_FLOAT_EQ(played.seen.resumedMusic, 1.0f);
    EXPECT_FLOAT_EQ(played.seen.resumedEffects, 1.0f);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    const int gold = store.getInt("TotalGoldSum", -1);
    EXPECT_TRUE(gold == -1 || gold == played.startingGold) << gold;
    EXPECT_TRUE(store.getBool("HAS_RUN_MINIGAME", false));
}
