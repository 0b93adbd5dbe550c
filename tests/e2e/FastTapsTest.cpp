#include "App/SceneManager.h"
#include "e2e/GamePlay.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// A child drumming on the screen: every cell of an 8 x 12 grid over the 640 x 960 design area tapped twice in a
// shuffled order, a tap each 0.05 s from the logo on, and the back key pressed after every seventh tap.
std::string drummingReplay(unsigned seed) {
    std::vector<int> cells;
    for (int round = 0; round < 2; ++round) {
        for (int cell = 0; cell < 8 * 12; ++cell) {
            cells.push_back(cell);
        }
    }
    std::shuffle(cells.begin(), cells.end(), std::mt19937(seed));
    std::string json = "[";
    double t = 0.2;
    for (size_t i = 0; i < cells.size(); ++i, t += 0.05) {
        const int x = 40 + 80 * (cells[i] % 8);
        const int y = 40 + 80 * (cells[i] / 8);
        for (const char* type : {"down", "up"}) {
            json += "{\"t\": " + std::to_string(t) + ", \"type\": \"" + type + "\", \"x\": " + std::to_string(x) +
                    ", \"y\": " + std::to_string(y) + "},\n";
        }
        if (i % 7 == 6) {
            json += "{\"t\": " + std::to_string(t + 0.02) + ", \"type\": \"back\"},\n";
        }
    }
    json.resize(json.size() - 2); // the last separator
    return json + "]";
}

} // namespace

// Taps everywhere and back-key presses as fast as a child makes them, over the logo, the home screen and what
// they open: the game takes them all under the sanitizers and ends on the home screen or in the hub that the
// start button opens.
TEST(FastTaps, TapsAndBackPressesEverywhereLeaveTheGameOnAScreen) {
    const std::string data = e2e::prepareGame(1767000000, 11);
    ASSERT_FALSE(data.empty());
    const std::string replay = data + "/drumming.json";
    std::ofstream(replay) << drummingReplay(11);

    engine::RunOptions options = e2e::headlessRun(660, replay);
    options.screenshotDir = e2e::shotsFolder("FastTaps");
    options.shotEvery = 60;

    support::LogCapture log;
    ASSERT_EQ(e2e::playGame(options), 0);

    const ESceneID scene = SceneManager::instance()->getCurrentSceneId();
    EXPECT_TRUE(scene == SCENE_HOME || scene == SCENE_SELECT) << scene;
    EXPECT_FALSE(log.contains("SCENE:")) << "every scene asked for was made";
    std::filesystem::remove_all(data);
}
