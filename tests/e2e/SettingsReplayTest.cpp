#include "App/SceneManager.h"
#include "e2e/GamePlay.h"

#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The settings replay as the game plays it: the home screen's settings button, music off, closed, reopened.
TEST(SettingsReplay, MusicTurnedOffIsStoredAndShownWhenReopened) {
    const std::string data = e2e::prepareGame(1798027200, 7);
    ASSERT_FALSE(data.empty());

    const std::string shots = e2e::shotsFolder("SettingsReplay");
    engine::RunOptions options = e2e::headlessRun(600, std::string(MAKEOVER_E2E_REPLAYS) + "/settings.json");
    options.screenshotDir = shots;
    options.shots = {300, 330, 580}; // opened, music just turned off, reopened
    ASSERT_EQ(e2e::playGame(options), 0);

    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_FALSE(engine::SettingsStore::instance().getBool("IS_MUSIC_ON", true));
    EXPECT_TRUE(engine::SettingsStore::instance().getBool("IS_SOUND_ON", true));

    // The music switch (pixels from the top-left corner): the green "on" button at first, the grey "off"
    // button once tapped and again after reopening.
    const engine::Image opened = engine::Image::load(shots + "/frame-00300.png");
    const engine::Image off = engine::Image::load(shots + "/frame-00330.png");
    const engine::Image reopened = engine::Image::load(shots + "/frame-00580.png");
    ASSERT_GT(opened.getWidth(), 0);
    ASSERT_GT(off.getWidth(), 0);
    ASSERT_GT(reopened.getWidth(), 0);
    const int x = 160;
    const int y = 380;
    EXPECT_GT(opened.getPixel(x, y).g, opened.getPixel(x, y).r + 40) << "the green on button";
    EXPECT_NE(off.getPixel(x, y), opened.getPixel(x, y));
    EXPECT_EQ(reopened.getPixel(x, y), off.getPixel(x, y));
    std::filesystem::remove_all(data);
}
