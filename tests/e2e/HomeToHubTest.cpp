#include "App/SceneManager.h"
#include "e2e/ReplayShots.h"

#include "engine/render/Image.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using e2e::shotPath;

// The game as a player meets it: the logo for 3 s, the home screen, a tap on the start button, and the house hub
// replacing the home scene once the start animation has played.
TEST(HomeToHub, StartTapOnTheHomeScreenOpensTheHouseHub) {
    const std::string data = e2e::prepareGame(1767000000, 7);
    ASSERT_FALSE(data.empty());

    const std::string shots = e2e::shotsFolder("HomeToHub");
    engine::RunOptions options = e2e::headlessRun(330, std::string(MAKEOVER_E2E_REPLAYS) + "/start_to_hub.json");
    options.screenshotDir = shots;
    // the logo, the home screen before and just after the tap, the hub
    options.shots = {90, 230, 258, 330};

    support::LogCapture log;
    ASSERT_EQ(e2e::playGame(options), 0);

    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_SELECT);
    for (long frame : options.shots) {
        EXPECT_TRUE(std::filesystem::exists(shotPath(shots, frame))) << frame;
    }
    // The logo is its mark on white; the home screen shows its sky and the start button, which is gone once the hub has
    // taken over (pixels from the top-left corner of the 640 x 960 frame).
    const engine::Image logo = engine::Image::load(shotPath(shots, 90));
    const engine::Image home = engine::Image::load(shotPath(shots, 230));
    const engine::Image hub = engine::Image::load(shotPath(shots, 330));
    ASSERT_GT(logo.getWidth(), 0);
    ASSERT_GT(home.getWidth(), 0);
    ASSERT_GT(hub.getWidth(), 0);
    const engine::Color4B white{255, 255, 255, 255};
    EXPECT_EQ(logo.getPixel(20, 20), white);
    EXPECT_NE(home.getPixel(20, 20), white);
    const engine::Color4B startButton = home.getPixel(470, 960 - 200);
    EXPECT_GT(startButton.r, 200);
    EXPECT_NE(hub.getPixel(470, 960 - 200), startButton);
    // The hub's pink house wall beside the spa door, dimmed under the day's sign-in that greets the player.
    const engine::Color4B wall = hub.getPixel(110, 700);
    EXPECT_GT(wall.r, 100);
    EXPECT_GT(wall.r, wall.g);

    // Every picture, layout, skeleton and effect of these screens is there.
    for (const std::string& line : log.lines()) {
        for (const char* module :
             {"LAYOUT:", "SKELETON:", "PARTICLE:", "TEXTURE:", "IMAGE:", "FILES:", "FONT:", "SHEET:"}) {
            EXPECT_EQ(line.find(module), std::string::npos) << line;
        }
    }
    std::filesystem::remove_all(data);
}
