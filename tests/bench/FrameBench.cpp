#include "bench/FrameBench.h"

#include "bench/BenchView.h"
#include "bench/Comparison.h"
#include "bench/Process.h"

#include "App/GameApplication.h"
#include "App/SceneManager.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"

#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Stage.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr int SettleFrames = 60;
constexpr int TimedFrames = 600;
constexpr double BudgetMicros = 1e6 / 60.0;

// The game on the bench view, launched once for the whole run as the headless desktop program does.
void launchGame() {
    static const bool launched = [] {
        engine::View& view = benchView();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        engine::FileSystem& files = engine::FileSystem::instance();
        files.addSearchPath(assets ? assets : "assets");
        files.setUserDataDir(freshDataFolder());
        engine::Clock::instance().setFixed(engine::Clock::instance().nowSeconds());
        static host::DesktopHost desktopHost(host::DesktopHost::Options{});
        host::HostBridge::instance().setHost(&desktopHost);
        engine::Stage& stage = engine::Stage::instance();
        stage.setWindowSizeInPixels(view.getFrameSize());
        view.attachTo(stage);
        static GameApplication application;
        if (!application.onLaunch()) {
            std::fprintf(stderr, "bench: the game did not launch\n");
            std::exit(1);
        }
        return true;
    }();
    static_cast<void>(launched);
}

// Queues the drag's touch of the `frame`-th timed frame.
void queueDrag(const Drag& drag, int frame) {
    const int at = frame % (drag.frames + 1);
    const float t = static_cast<float>(at) / static_cast<float>(drag.frames);
    const engine::Vec2 point{drag.from.x + (drag.to.x - drag.from.x) * t, drag.from.y + (drag.to.y - drag.from.y) * t};
    const engine::TouchPhase phase = at == 0             ? engine::TouchPhase::Began
                                     : at == drag.frames ? engine::TouchPhase::Ended
                                                         : engine::TouchPhase::Moved;
    engine::Stage::instance().queueTouch(phase, 0, point);
}

std::optional<double> frameP99(const FrameScreen& screen) {
    launchGame();
    useBenchView();
    engine::Stage& stage = engine::Stage::instance();
    screen.open();
    for (int i = 0; i < SettleFrames; ++i) {
        stage.runFrame(Step);
    }
    std::vector<double> micros;
    for (int frame = 0; frame < TimedFrames; ++frame) {
        if (screen.drag) {
            queueDrag(*screen.drag, frame);
        }
        if (screen.play) {
            screen.play(frame);
        }
        const auto start = std::chrono::steady_clock::now();
        stage.runFrame(Step);
        glFinish();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    return micros[static_cast<std::size_t>(std::ceil(0.99 * TimedFrames)) - 1];
}

} // namespace

std::function<void()> enterScene(ESceneID scene) {
    return [scene] { SceneManager::instance()->onStatusChanged(scene); };
}

bool registerFrameBenchmark(const std::string& screen, FrameScreen frameScreen) {
    return registerSampledComparison(
        "frame-" + screen, [frameScreen] { return frameP99(frameScreen); },
        [] { return std::optional<double>(BudgetMicros); }, 3);
}

} // namespace bench
