#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "e2e/ReplayShots.h"

#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using e2e::shotPath;

// tests/e2e/replays/hub.json as its .args line plays it: the hub opened for testers as from the home screen, the
// day's sign-in closed, the role choice (the second guest), her request at the spa, the side menu opened, the sound
// switched off, the menu closed, a tap on the locked make-up room (its tip, closed with OK) and one on the spa, whose
// pressed door leads through the loading screen into the game scene.
TEST(Hub, RoleChoiceSideMenuAndTheSpaThroughTheLoadingScreen) {
    const std::string data = e2e::prepareGame(1798027200, 3);
    ASSERT_FALSE(data.empty());
    const std::string shots = e2e::shotsFolder("Hub");
    engine::RunOptions options = e2e::headlessRun(1142, std::string(MAKEOVER_E2E_REPLAYS) + "/hub.json");
    options.screenshotDir = shots;
    options.shots = {162, 302, 402, 522, 792, 837, 892, 932, 1142};

    GameApplication game;
    game.setStartScreen(GameApplication::StartScreen::Hub);
    ASSERT_EQ(e2e::playGame(options, game), 0);

    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_GAME);
    Player* player = EntityMgr::instance()->createPlayer();
    EXPECT_FALSE(player->m_fromHome); // the entry prompt ran
    EXPECT_EQ(player->m_currRoom, ROOM_SPA);
    EXPECT_EQ(player->m_lastRequestRoom, 0);
    EXPECT_EQ(player->m_lastRequestItem, 202);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_FALSE(store.getBool("IS_SOUND_ON", true));
    EXPECT_EQ(store.getInt("CurrHouseID", -1), 208);
    EXPECT_EQ(store.getInt("role_id", -1), 1);
    EXPECT_FALSE(store.getBool("MakeupLock", false));

    // The pink house wall beside the spa door: dimmed under the role choice and the unlock tip, bright in the hub,
    // covered by the loading screen. The menu's home button below the menu button while the menu is open, gone once
    // closed.
    const engine::Image choice = engine::Image::load(shotPath(shots, 162));
    const engine::Image menuOpen = engine::Image::load(shotPath(shots, 522));
    const engine::Image menuClosed = engine::Image::load(shotPath(shots, 837));
    const engine::Image tip = engine::Image::load(shotPath(shots, 792));
    const engine::Image loading = engine::Image::load(shotPath(shots, 932));
    for (const engine::Image* image : {&choice, &menuOpen, &tip, &menuClosed, &loading}) {
        ASSERT_GT(image->getWidth(), 0);
    }
    const engine::Color4B wall{255, 143, 192, 255};
    EXPECT_NE(choice.getPixel(110, 700), wall);
    EXPECT_EQ(menuOpen.getPixel(110, 700), wall);
    EXPECT_NE(tip.getPixel(110, 700), wall);
    EXPECT_EQ(menuClosed.getPixel(110, 700), wall);
    EXPECT_NE(loading.getPixel(110, 700), wall);
    EXPECT_NE(menuOpen.getPixel(60, 960 - 680), menuClosed.getPixel(60, 960 - 680));
    std::filesystem::remove_all(data);
}
