#include "App/GameApplication.h"
#include "App/SceneManager.h"

#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "support/GlDriverPin.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string shotsFolder(const std::string& test) {
    std::string folder = std::string(MAKEOVER_E2E_SHOTS) + "/" + test;
    std::filesystem::remove_all(folder);
    return folder;
}

std::string shotPath(const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", frame);
    return folder + name;
}

} // namespace

// The game as a player meets it: the logo for 3 s, the home screen, a tap on the start button, and the house hub
// replacing the home scene once the start animation has played.
TEST(HomeToHub, StartTapOnTheHomeScreenOpensTheHouseHub) {
    std::string data = (std::filesystem::temp_directory_path() / "makeover-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(data.data()), nullptr);
    engine::FileSystem& files = engine::FileSystem::instance();
    files.setSearchPaths({std::getenv("MAKEOVER_ASSETS")});
    files.setUserDataDir(data);
    engine::Clock::instance().setFixed(1767000000);
    engine::Random::instance().seed(7);

    const std::string shots = shotsFolder("HomeToHub");
    engine::RunOptions options;
    options.headless = true;
    options.frames = 330;
    options.replayPath = std::string(MAKEOVER_E2E_REPLAYS) + "/start_to_hub.json";
    options.screenshotDir = shots;
    // the logo, the home screen before and just after the tap, the hub
    options.shots = {90, 230, 258, 330};

    host::DesktopHost desktopHost(host::DesktopHost::Options{});
    host::HostBridge::instance().setHost(&desktopHost);
    support::LogCapture log;
    GameApplication game;
    const int code = game.run(options);
    host::HostBridge::instance().setHost(nullptr);
    ASSERT_EQ(code, 0);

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

    // Every picture, layout, skeleton and effect of these screens is there.
    for (const std::string& line : log.lines()) {
        for (const char* module :
             {"LAYOUT:", "SKELETON:", "PARTICLE:", "TEXTURE:", "IMAGE:", "FILES:", "FONT:", "SHEET:"}) {
            EXPECT_EQ(line.find(module), std::string::npos) << line;
        }
    }
    std::filesystem::remove_all(data);
}
