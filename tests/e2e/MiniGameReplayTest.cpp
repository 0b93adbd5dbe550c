// The fishing and find-the-cat replays, played in this process as `makeover --headless --replay X.json
// $(cat X.args)` plays them, with a probe on the scheduler that watches the round while it runs.
#include "e2e/ReplayShots.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "MiniGame/MiniFindCatScene.h"
#include "MiniGame/MiniFishingScene.h"

#include "engine/core/SettingsStore.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/RunningScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

std::string labelOf(engine::Node* game, const char* name) {
    auto* label = engine::ui::findNode<engine::ui::Text>(game, name);
    return label ? label->getString() : "";
}

// Plays the replay for `frames` frames, calling `probe` after every frame; returns the data folder.
std::string playReplay(const std::string& name, long frames, const std::function<void()>& probe) {
    const e2e::Replay replay(name);
    EXPECT_EQ(replay.argument("--start"), "minigames") << name << ".args";
    const std::string data = replay.prepare();
    e2e::WatchedGame game(GameApplication::StartScreen::Minigames, probe);
    EXPECT_EQ(e2e::playGame(replay.run(frames), game), 0);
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
        MiniFindCatScene* game = support::runningChild<MiniFindCatScene>();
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
        MiniFishingScene* game = support::runningChild<MiniFishingScene>();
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
