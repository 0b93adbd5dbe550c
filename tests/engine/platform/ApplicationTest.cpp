/*
 * Runs the whole application loop, headless or in a window, and checks when input, life-cycle and
 * host events arrive. Events come from a JSON replay file written by the test, with times in
 * seconds; a recording application notes each event together with the stage's frame count, and the
 * test compares the full list. The count tells the two paths apart: touches and keys reach their
 * listeners while a frame runs, life-cycle and host calls before it. The stage is one shared
 * instance that outlives each run.
 */
#include "engine/platform/Application.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"
#include "engine/core/KeyListener.h"
#include "engine/scene/Scene.h"
#include "support/GlDriverPin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Starts a scene whose listeners write down what reaches them.
class RecordingApplication : public engine::Application {
public:
    // What arrived, in order, as "what@frame", with the position added for touches.
    std::vector<std::string> seen;

    // The listeners are tied to the scene before the stage starts it, so they are in place from
    // the first frame.
    bool onLaunch() override {
        engine::Scene* scene = engine::Scene::create();
        auto* touches = engine::TouchListener::create();
        touches->onBegan = [this](const engine::Touch& touch) {
            record("began", touch);
            return true;
        };
        touches->onMoved = [this](const engine::Touch& touch) { record("moved", touch); };
        touches->onEnded = [this](const engine::Touch& touch) { record("ended", touch); };
        auto* keys = engine::KeyListener::create();
        keys->onReleased = [this](engine::KeyCode key) {
            if (key == engine::KeyCode::Back) {
                seen.push_back("back@" + std::to_string(engine::Stage::instance().getFrameCount()));
            }
        };
        engine::EventDispatcher& dispatcher = engine::Stage::instance().getEventDispatcher();
        dispatcher.addListenerForNode(touches, scene);
        dispatcher.addListenerForNode(keys, scene);
        engine::Stage::instance().start(scene);
        return true;
    }
    void onEnterBackground() override { recordFrame("background"); }
    void onEnterForeground() override { recordFrame("foreground"); }
    // Public because the test's host callback writes its entries through it too, which keeps all
    // events in one list and in order.
    void recordFrame(const std::string& what) {
        seen.push_back(what + "@" + std::to_string(engine::Stage::instance().getFrameCount()));
    }

private:
    void record(const char* what, const engine::Touch& touch) {
        char line[64];
        // Coordinates are rounded to whole points, so tiny float errors do not show in the
        // comparison. snprintf cuts a line that is too long instead of writing past the buffer.
        std::snprintf(line, sizeof line, "%s@%llu(%.0f,%.0f)", what,
                      static_cast<unsigned long long>(engine::Stage::instance().getFrameCount()), touch.getLocation().x,
                      touch.getLocation().y);
        seen.push_back(line);
    }
};

} // namespace

TEST(Application, HeadlessReplayReachesTheSceneListenersOnTheirFrames) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "makeover-replay-test";
    std::filesystem::create_directories(folder);
    std::string replay = (folder / "replay.json").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the run reads it.
    std::ofstream(replay) << R"([{"t": 0.5, "type": "down", "x": 100, "y": 200},
                                 {"t": 0.6, "type": "move", "x": 150, "y": 250},
                                 {"t": 1.0, "type": "up", "x": 160, "y": 260},
                                 {"t": 1.5, "type": "back"}])";
    engine::RunOptions options;
    options.headless = true;
    // The last event is due at 1.5 s, in frame 91, so 100 frames leave room for all of them.
    options.frames = 100;
    options.replayPath = replay;
    options.screenshotDir = (folder / "shots").string();
    options.shots = {90};

    RecordingApplication application;
    ASSERT_EQ(application.run(options), 0);

    // An event due at time t arrives on the frame that starts at t: frame 31 starts at 30/60 s.
    std::vector<std::string> expected = {"began@31(100,200)", "moved@37(150,250)", "ended@61(160,260)", "back@91"};
    EXPECT_EQ(application.seen, expected);
    EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "frame-00090.png"));
    std::filesystem::remove_all(folder);
}

TEST(Application, AFinishedRunLeavesTheStageNothingToDrawThrough) {
    engine::RunOptions options;
    options.headless = true;
    options.frames = 2;
    RecordingApplication application;
    ASSERT_EQ(application.run(options), 0);

    // The view is gone with the run; the next frames of the stage (another run, a test) draw nothing.
    engine::Stage::instance().start(engine::Scene::create());
    // There is no expectation on this call: the test passes if the frame runs through without
    // touching the view of the finished run. The reset then leaves no scene behind for later
    // tests.
    engine::Stage::instance().runFrame(1.0f / 60.0f);
    engine::Stage::instance().reset();
}

// The app's life and the host's callbacks arrive at the start of their frames, before the frame runs.
TEST(Application, HeadlessReplayReachesTheAppAndTheHost) {
    // A folder name of its own keeps this test's replay apart from that of the other replay test,
    // should both run at the same time.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "makeover-replay-life-test";
    std::filesystem::create_directories(folder);
    std::string replay = (folder / "replay.json").string();
    std::ofstream(replay) << R"([{"t": 0.5, "type": "background"}, {"t": 1.0, "type": "foreground"},
                                 {"t": 1.5, "type": "host", "call": "finishgift", "amount": 30}])";
    engine::RunOptions options;
    options.headless = true;
    options.frames = 100;
    options.replayPath = replay;
    RecordingApplication application;
    options.hostCall = [&application](const std::string& call, int amount) {
        application.recordFrame(call + "(" + std::to_string(amount) + ")");
    };
    ASSERT_EQ(application.run(options), 0);

    // These counts are one lower than for a touch due at the same time. At 0.5 s the stage has
    // finished 30 frames and not yet begun the 31st, so the callback reads 30 where a listener
    // would read 31.
    std::vector<std::string> expected = {"background@30", "foreground@60", "finishgift(30)@90"};
    EXPECT_EQ(application.seen, expected);
    std::filesystem::remove_all(folder);
}

// A window's frames wait for the display even where the swap does not (the offscreen driver never waits):
// 30 frames cannot pass in less than 29 display periods. Only a lower bound, so a slow machine passes too.
TEST(Application, WindowFramesArePacedToTheDisplay) {
    engine::RunOptions options;
    options.frames = 30;
    options.pixelWidth = 64;
    options.pixelHeight = 96;
    RecordingApplication application;
    // The steady clock cannot be set back during the run, as the system clock can.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(application.run(options), 0);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    // 30 frames have 29 gaps between them. At 60 Hz, with a tenth taken off as tolerance, that
    // comes to 29 × 0.9 / 60 = 0.435 s.
    EXPECT_GE(spent.count(), 29 * 0.9 / 60.0);
}
