// A whole spa visit played by real drags, page by page, to the well-done screen: its "next" and the results'
// collect button pay the room's gold coin by coin into the room bar; its "return" starts the room again.

#include "App/GameScene.h"
#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/SpaForm.h"
#include "e2e/ReplayShots.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const e2e::Replay kReplay("spa-visit");
constexpr long kWellDone = 3738; // the card stands with its buttons
constexpr long kCoins = 3830;    // the gold flies into the bar
constexpr int64_t kNow = 1798027200;
constexpr unsigned kSeed = 1;

using e2e::Box;
using e2e::shotPath;

// The pixels of a box of a 640 x 960 frame that `like` accepts.
template <class Like> int countPixels(const engine::Image& image, const Box& box, Like like) {
    int count = 0;
    for (int y = box.bottom; y < box.top; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            count += like(image.getPixel(x, image.getHeight() - 1 - y)) ? 1 : 0;
        }
    }
    return count;
}
bool pink(engine::Color4B c) {
    return c.r > 200 && c.g < 140 && c.b > 110;
}
bool green(engine::Color4B c) {
    return c.g > 150 && c.r < 140 && c.b < 140;
}
bool gold(engine::Color4B c) {
    return c.r > 200 && c.g > 140 && c.g < 215 && c.b < 90;
}

constexpr Box kRibbon{150, 620, 490, 700}; // the card's "well done" ribbon
constexpr Box kNext{410, 260, 490, 340};   // the green way on
constexpr Box kCount{110, 770, 330, 850};  // the count of the landing coins
constexpr Box kFlight{60, 430, 600, 900};  // between the treasure and the bar's gold

std::string playFolder(const std::string& name) {
    const std::string shots = e2e::shotsFolder(name);
    std::filesystem::create_directories(shots);
    return shots;
}

int stored(const char* key) {
    return engine::SettingsStore::instance().getInt(key, -1);
}

} // namespace

TEST(SpaVisit, TheWholeVisitUnlocksTheMakeupRoomAndPaysItsGoldCoinByCoin) {
    ASSERT_FALSE(e2e::prepareGame(kNow, kSeed).empty());
    const std::string shots = playFolder("SpaVisit");
    engine::RunOptions options = kReplay.run(4020);
    options.screenshotDir = shots;
    options.shots = {kWellDone, kCoins};
    GameApplication game;
    game.setStartRoom(ROOM_SPA);
    ASSERT_EQ(e2e::playGame(options, game), 0);

    EXPECT_TRUE(engine::SettingsStore::instance().getBool("MakeupLock", false));
    EXPECT_EQ(stored("TotalGoldSum"), 382) << "300 to start with and the spa's 82";
    EXPECT_EQ(stored("Achievement2"), 2) << "the spa finished";
    EXPECT_EQ(stored("Achievement6"), 1) << "its tools used";
    EXPECT_EQ(stored("Daoju_fan"), 1) << "the back key is free again";

    const engine::Image done = engine::Image::load(shotPath(shots, kWellDone));
    const engine::Image coins = engine::Image::load(shotPath(shots, kCoins));
    ASSERT_EQ(done.getWidth(), 640);
    ASSERT_EQ(coins.getWidth(), 640);
    EXPECT_GT(countPixels(done, kRibbon, pink), 8000) << "the well-done card";
    EXPECT_GT(countPixels(done, kNext, green), 1500) << "with its way on";
    EXPECT_GT(countPixels(coins, kCount, gold), 300) << "the count of the landing coins";
    EXPECT_GT(countPixels(coins, kFlight, gold), countPixels(done, kFlight, gold) + 3000) << "coins in the air";
}

TEST(SpaVisit, ReturnOnTheWellDoneScreenStartsTheRoomAgainAtItsFirstPage) {
    // The same visit up to the well-done screen, then its "return".
    std::ifstream in(kReplay.path + ".json");
    std::ostringstream events;
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("\"t\": ");
        if (at != std::string::npos && std::stod(line.substr(at + 5)) * 60.0 > static_cast<double>(kWellDone)) {
            break;
        }
        events << line << "\n";
    }
    std::string replay = events.str();
    ASSERT_GT(replay.size(), 100u);
    const double t = static_cast<double>(kWellDone) / 60.0;
    char tap[160];
    std::snprintf(tap, sizeof tap,
                  ",\n  {\"t\": %.3f, \"type\": \"down\", \"x\": 190, \"y\": 300},\n"
                  "  {\"t\": %.3f, \"type\": \"up\", \"x\": 190, \"y\": 300}\n]\n",
                  t, t + 0.05);
    replay.erase(replay.find_last_not_of(",\n") + 1);
    replay += tap;
    const std::string data = e2e::prepareGame(kNow, kSeed);
    ASSERT_FALSE(data.empty());
    const std::string path = data + "/spa-visit-return.json";
    std::ofstream(path) << replay;

    // What the room shows once the card has gone, looked at on the game's own clock.
    bool cardGone = false;
    int page = -1;
    bool results = true;
    int toolsInUse = -1;
    const int target = 0;
    engine::Stage::instance().getScheduler().scheduleOnce(
        [&](float) {
            cardGone = UIManager::instance()->findForm(WND_WELLDONE) == nullptr;
            GameScene* scene = GameScene::current();
            auto* spa = scene ? dynamic_cast<SpaForm*>(scene->getGameForm()) : nullptr;
            page = spa ? spa->getCurrentPage() : -1;
            results = spa && spa->getResults();
            Player* player = EntityMgr::instance()->createPlayer();
            toolsInUse = 0;
            for (int type = 0; type < Player::kItemUseSlots; ++type) {
                toolsInUse += player->getItemUse(type) != ITEM_USE_NONE;
            }
        },
        &target, static_cast<float>(kWellDone + 80) / 60.0f, "look");

    engine::RunOptions options = e2e::headlessRun(kWellDone + 90, path);
    // Nothing is looked at on screen: a smaller one draws faster over the same design area.
    options.pixelWidth = 320;
    options.pixelHeight = 480;
    GameApplication game;
    game.setStartRoom(ROOM_SPA);
    ASSERT_EQ(e2e::playGame(options, game), 0);

    EXPECT_TRUE(cardGone);
    EXPECT_EQ(page, 0) << "the room afresh";
    EXPECT_FALSE(results);
    EXPECT_EQ(toolsInUse, 0);
    EXPECT_FALSE(engine::SettingsStore::instance().getBool("MakeupLock", false)) << "not finished";
    EXPECT_EQ(stored("TotalGoldSum"), 300) << "nothing paid on the starting gold";
    EXPECT_EQ(stored("Achievement6"), 1) << "the tools were used all the same";
}
