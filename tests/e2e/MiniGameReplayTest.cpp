// The fishing and find-the-cat replays, played in this process as `makeover --headless --replay X.json
// $(cat X.args)` plays them, with a probe on the scheduler that watches the round while it runs.
#include "e2e/GamePlay.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "MiniGame/MiniFindCatScene.h"
#include "MiniGame/MiniFishingScene.h"

#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

struct ReplayArgs {
    int64_t now = 0;
    unsigned seed = 0;
    bool minigames = false;
};

// The options of X.args that these replays use.
ReplayArgs readArgs(const std::string& name) {
    std::ifstream in(std::string(MAKEOVER_E2E_REPLAYS) + "/" + name + ".args");
    ReplayArgs args;
    std::string option;
    std::string value;
    while (in >> option >> value) {
        if (option == "--now") {
            args.now = std::stoll(value);
        } else if (option == "--seed") {
            args.seed = static_cast<unsigned>(std::stoul(value));
        } else if (option == "--start") {
            args.minigames = value == "minigames";
        }
    }
    return args;
}

template <class T> T* runningGame() {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<T*>(child)) {
            return game;
        }
    }
    return nullptr;
}

std::string labelOf(engine::Node* game, const char* name) {
    auto* label = engine::ui::findNode<engine::ui::Text>(game, name);
    return label ? label->getString() : "";
}

// Plays the replay for `frames` frames, calling `probe` after every frame; returns the data folder.
std::string playReplay(const std::string& name, long frames, const std::function<void()>& probe) {
    const ReplayArgs args = readArgs(name);
    EXPECT_TRUE(args.minigames) << name << ".args";
    const std::string data = e2e::prepareGame(args.now, args.seed);
    static const int token = 0;
    engine::Stage::instance().getScheduler().scheduleUpdate([&probe](float) { probe(); }, &token, 0, false);
    engine::RunOptions options;
    options.headless = true;
    options.frames = frames;
    options.replayPath = std::string(MAKEOVER_E2E_REPLAYS) + "/" + name + ".json";
    host::DesktopHost desktopHost(host::DesktopHost::Options{});
    host::HostBridge::instance().setHost(&desktopHost);
    {
        GameApplication game;
        game.setStartScreen(GameApplication::StartScreen::Minigames);
        EXPECT_EQ(game.run(options), 0);
    }
    host::HostBridge::instance().setHost(nullptr);
    return data;
}

} // namespace

// Round 1 with two boxes: the right pick pays a star and the label names round 2; in round 2 a wrong pick
// ends the game with the lost panel.
TEST(MiniGameReplay, FindTheCatRightPickThenWrongPick) {
    int firstRoundBoxes = 0;
    int scoreBeforeSecondPick = -1;
    std::string roundLabel;
    bool lost = false;
    const std::string data = playReplay("findcat", 1240, [&] {
        MiniFindCatScene* game = runningGame<MiniFindCatScene>();
        if (game == nullptr) {
            return;
        }
        if (firstRoundBoxes == 0 && game->getBoxCount() > 0) {
            firstRoundBoxes = game->getBoxCount();
        }
        if (game->getRound() == 3 && game->getPhase() == 2) {
            scoreBeforeSecondPick = game->getScore();
            roundLabel = labelOf(game, "Label_Round");
        }
        lost = game->getPanelState() == MiniBaseLayer::PANEL_OVER && !game->isWon();
    });
    EXPECT_EQ(firstRoundBoxes, 2);
    EXPECT_EQ(scoreBeforeSecondPick, 1);
    EXPECT_EQ(roundLabel, "2");
    EXPECT_TRUE(lost);
    std::filesystem::remove_all(data);
}

// Timed casts land fish: stars on the score and a +10 s fish on the clock; the clock runs out on a won round,
// whose quit pays 100 gold in the main game over the home screen.
TEST(MiniGameReplay, FishingWonRoundPaysTheMainGame) {
    int lastTime = -1;
    bool timeRose = false;
    int finalScore = 0;
    bool wonPanel = false;
    bool left = false;
    int goldBefore = -1;
    const std::string data = playReplay("fishing", 9200, [&] {
        MiniFishingScene* game = runningGame<MiniFishingScene>();
        if (goldBefore < 0 && game != nullptr) {
            goldBefore = EntityMgr::instance()->m_player->m_gold;
        }
        if (game == nullptr) {
            left = left || wonPanel;
            return;
        }
        timeRose = timeRose || (lastTime >= 0 && game->getTimeLeft() >= lastTime + 10);
        lastTime = game->getTimeLeft();
        finalScore = game->getScore();
        wonPanel = wonPanel || (game->getPanelState() == MiniBaseLayer::PANEL_OVER && game->isWon());
    });
    EXPECT_TRUE(timeRose) << "a +10 s fish landed";
    EXPECT_GE(finalScore, 35);
    EXPECT_EQ(lastTime, 0);
    EXPECT_TRUE(wonPanel);
    EXPECT_TRUE(left) << "the quit left the mini-game world";
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum"), goldBefore + 100);
    std::filesystem::remove_all(data);
}
