// Hit the mouse played through its replays, with the arguments of their .args files, as a player would: from the
// mini-game list to the preview, the countdown and a whole round, then out of the world to the home screen.
#include "App/SceneManager.h"
#include "Entity/CommonData.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniHitMouseScene.h"
#include "e2e/GamePlay.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Widget.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The "--name value" pairs of a replay's .args file (one launch: one line).
std::map<std::string, std::string> readArgs(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    std::istringstream words(line);
    std::map<std::string, std::string> args;
    std::string name;
    std::string value;
    while (words >> name >> value) {
        args[name] = value;
    }
    return args;
}

template <class T> T* runningLayer() {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* layer = dynamic_cast<T*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

// Watches every frame what the replay brings on screen.
class WatchedGame : public GameApplication {
public:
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
    } seen;

    bool onLaunch() override {
        setStartScreen(StartScreen::Minigames);
        if (!GameApplication::onLaunch()) {
            return false;
        }
        engine::Stage::instance().getScheduler().schedule([this](float) { watch(); }, this, 0.0f,
                                                          engine::Scheduler::RepeatForever, 0.0f, false, "watch");
        return true;
    }

private:
    void watch() {
        const uint64_t frame = engine::Stage::instance().getFrameCount();
        seen.scenes = engine::Stage::instance().getSceneCount();
        engine::AudioEngine& audio = engine::AudioEngine::instance();
        if (auto* round = runningLayer<MiniHitMouseScene>()) {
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
        if (seen.overPanel && runningLayer<MiniGame>() != nullptr) {
            seen.listAfterRound = true;
        }
    }
};

struct Played {
    int code = -1;
    WatchedGame::Seen seen;
    int startingGold = 0;
};

Played playReplay(const std::string& name, long frames) {
    const std::string replays = MAKEOVER_E2E_REPLAYS;
    std::map<std::string, std::string> args = readArgs(replays + "/" + name + ".args");
    EXPECT_EQ(args["--start"], "minigames");
    const std::string data = e2e::prepareGame(std::stoll(args["--now"]), std::stoul(args["--seed"]));
    EXPECT_FALSE(data.empty());
    engine::RunOptions options;
    options.headless = true;
    options.frames = frames;
    options.replayPath = replays + "/" + name + ".json";
    options.screenshotDir = std::string(MAKEOVER_E2E_SHOTS) + "/" + name;
    options.shotEvery = 600;
    WatchedGame game;
    Played played;
    played.code = e2e::playGame(options, game);
    played.seen = game.seen;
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
