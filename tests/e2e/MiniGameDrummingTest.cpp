#include "App/GameApplication.h"
#include "App/SceneManager.h"
#include "e2e/GamePlay.h"

#include "support/LogCapture.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// A child drumming on the mini-game world for a minute: a tap every 0.05 s on a random point of the 640 x 960
// design area, now and then a quick second finger, and the back key at random moments.
std::string drummingReplay(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(0, 639);
    std::uniform_int_distribution<int> y(0, 959);
    std::uniform_int_distribution<int> dice(0, 19);
    std::string json = "[";
    for (double t = 0.2; t < 60.0; t += 0.05) {
        const std::string at = ", \"x\": " + std::to_string(x(random)) + ", \"y\": " + std::to_string(y(random));
        json += "{\"t\": " + std::to_string(t) + ", \"type\": \"down\"" + at + "},\n";
        json += "{\"t\": " + std::to_string(t + 0.02) + ", \"type\": \"up\"" + at + "},\n";
        const int roll = dice(random);
        if (roll == 0) {
            json += "{\"t\": " + std::to_string(t + 0.03) + ", \"type\": \"back\"},\n";
        } else if (roll == 1) {
            const std::string second = ", \"id\": 1, \"x\": " + std::to_string(x(random)) + ", \"y\": 500";
            json += "{\"t\": " + std::to_string(t + 0.01) + ", \"type\": \"down\"" + second + "},\n";
            json += "{\"t\": " + std::to_string(t + 0.04) + ", \"type\": \"up\"" + second + "},\n";
        }
    }
    json.resize(json.size() - 2); // the last separator
    return json + "]";
}

// Back into the mini-game world whenever the drumming has left it for the home screen; counts the entries.
void reenter(int& entries) {
    SceneManager* scenes = SceneManager::instance();
    if (engine::Stage::instance().getSceneCount() == 1 && scenes->getCurrentSceneId() == SCENE_HOME) {
        scenes->gotoMinigame();
        ++entries;
    }
}

} // namespace

// Taps, second fingers and back presses all over the mini-game world, its list, previews, rounds and panels, for
// a minute under the sanitizers: the game takes them all, and every picture and layout it opens is there.
TEST(MiniGameDrumming, TapsAndBackPressesAllOverTheWorld) {
    const std::string data = e2e::prepareGame(1798027200, 23);
    ASSERT_FALSE(data.empty());
    const std::string replay = data + "/drumming.json";
    std::ofstream(replay) << drummingReplay(23);

    engine::RunOptions options = e2e::headlessRun(62 * 60, replay);
    options.screenshotDir = e2e::shotsFolder("MiniGameDrumming");
    options.shotEvery = 300;

    support::LogCapture log;
    int entries = 1;
    e2e::WatchedGame game(GameApplication::StartScreen::Minigames, [&entries] { reenter(entries); });
    ASSERT_EQ(e2e::playGame(options, game), 0);
    EXPECT_GT(entries, 1) << "the drumming also left the world";
    for (const std::string& line : log.lines()) {
        for (const char* module : {"LAYOUT:", "ARMATURE:", "PARTICLE:", "TEXTURE:", "IMAGE:", "SHEET:", "HITMOUSE:"}) {
            EXPECT_EQ(line.find(module), std::string::npos) << line;
        }
    }
    std::filesystem::remove_all(data);
}
