#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "e2e/GamePlay.h"

#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string shotPath(const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", frame);
    return folder + name;
}

} // namespace

// tests/e2e/replays/hub.json as its .args line plays it: the hub opened for testers as from the home screen, the
// side menu opened, the sound switched off, the menu closed, a tap on the locked make-up room (nothing opens)
// and one on the spa, whose pressed door leads through the loading screen into the game scene.
TEST(Hub, SideMenuSoundSwitchAndTheSpaThroughTheLoadingScreen) {
    const std::string data = e2e::prepareGame(1798027200, 3);
    ASSERT_FALSE(data.empty());
    const std::string shots = std::string(MAKEOVER_E2E_SHOTS) + "/Hub";
    std::filesystem::remove_all(shots);
    engine::RunOptions options;
    options.headless = true;
    options.frames = 720;
    options.replayPath = std::string(MAKEOVER_E2E_REPLAYS) + "/hub.json";
    options.screenshotDir = shots;
    options.shots = {50, 150, 400, 460, 720};

    host::DesktopHost desktopHost(host::DesktopHost::Options{});
    host::HostBridge::instance().setHost(&desktopHost);
    GameApplication game;
    game.setStartHub();
    ASSERT_EQ(game.run(options), 0);
    host::HostBridge::instance().setHost(nullptr);

    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_GAME);
    Player* player = EntityMgr::instance()->createPlayer();
    EXPECT_FALSE(player->m_fromHome); // the entry prompt ran
    EXPECT_EQ(player->m_currRoom, ROOM_SPA);
    EXPECT_EQ(player->m_lastRequestRoom, 0);
    EXPECT_EQ(player->m_lastRequestItem, 202);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_FALSE(store.getBool("IS_SOUND_ON", true));
    EXPECT_EQ(store.getInt("CurrHouseID", -1), 208);
    EXPECT_FALSE(store.getBool("MakeupLock", false));

    // The pink house wall beside the spa door, until the loading screen covers the hub; the menu's home button
    // below the menu button while the menu is open.
    const engine::Image hub = engine::Image::load(shotPath(shots, 50));
    const engine::Image menu = engine::Image::load(shotPath(shots, 150));
    const engine::Image loading = engine::Image::load(shotPath(shots, 460));
    ASSERT_GT(hub.getWidth(), 0);
    ASSERT_GT(menu.getWidth(), 0);
    ASSERT_GT(loading.getWidth(), 0);
    const engine::Color4B wall{255, 143, 192, 255};
    EXPECT_EQ(hub.getPixel(110, 700), wall);
    EXPECT_NE(loading.getPixel(110, 700), wall);
    EXPECT_NE(hub.getPixel(60, 960 - 680), menu.getPixel(60, 960 - 680));
    std::filesystem::remove_all(data);
}
