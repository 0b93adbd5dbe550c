#include "App/SceneManager.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "e2e/GamePlay.h"

#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

bool isOpen(WINDOW_ID id) {
    return UIManager::instance()->findForm(id) != nullptr;
}

} // namespace

// tests/e2e/replays/house-choice.json as its .args line plays it over 2500 gold: the sign-in closed, the role choice,
// the house choice from the level button, house 209 (its tip, closed with OK), the list scrolled, house 210 and the
// gold prompt's yes.
TEST(HouseChoiceReplay, TheWonHouseExplainsItselfAndTheGoldHouseIsBoughtOnce) {
    const std::string data = e2e::prepareGame(1798027200, 4);
    ASSERT_FALSE(data.empty());
    engine::SettingsStore::instance().setInt("TotalGoldSum", 2500);
    engine::Scheduler& scheduler = engine::Stage::instance().getScheduler();
    const int target = 0;
    bool tip = false;
    bool prompt = false;
    bool housesDuringPrompt = false;
    bool congratulation = false;
    bool housesAfter = true;
    scheduler.scheduleOnce([&](float) { tip = isOpen(WND_UNLOCKTIP); }, &target, 11.2f, "tip");
    scheduler.scheduleOnce(
        [&](float) {
            prompt = isOpen(WND_BUYTIP);
            housesDuringPrompt = isOpen(WND_HOUSE);
        },
        &target, 16.2f, "prompt");
    scheduler.scheduleOnce(
        [&](float) {
            congratulation = isOpen(WND_CONGRATULATION);
            housesAfter = isOpen(WND_HOUSE);
        },
        &target, 18.2f, "bought");

    GameApplication game;
    game.setStartScreen(GameApplication::StartScreen::Hub);
    ASSERT_EQ(e2e::playGame(e2e::headlessRun(1210, std::string(MAKEOVER_E2E_REPLAYS) + "/house-choice.json"), game), 0);

    EXPECT_TRUE(tip);
    EXPECT_TRUE(prompt);
    EXPECT_TRUE(housesDuringPrompt); // its board waits, shrunk, for the answer
    EXPECT_TRUE(congratulation);
    EXPECT_FALSE(housesAfter);
    EXPECT_FALSE(isOpen(WND_CONGRATULATION)); // gone by itself
    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_TRUE(store.getBool("SubmenuItem210", false));
    EXPECT_FALSE(store.getBool("SubmenuItem209", false));
    EXPECT_EQ(store.getInt("TotalGoldSum", -1), 500);
    EXPECT_EQ(store.getInt("CurrHouseID", -1), 208);
    std::filesystem::remove_all(data);
}
