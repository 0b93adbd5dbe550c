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
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// CPU time of the whole process, the GL driver's rasterising threads included, in microseconds.
double processCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The work of the timed frames, per frame, on a line of its own before the benchmark's line: counted work and
// CPU time are steadier than frame times on a shared machine.
// The median frame time beside the 99th percentile tells a steady cost from a few slow frames.
void reportWork(const std::string& name, const engine::RenderWork& work, double cpuMicros, double medianMicros,
                const engine::View& view) {
    const double screenPixels = static_cast<double>(view.getFrameSize().width) * view.getFrameSize().height;
    const double perFrame = 1.0 / TimedFrames;
    std::printf("frame-%s per frame: %.0f draw calls, %.0f triangles, %.2f screens of pixels (%.2f blended), %.0f "
                "blend changes, %.0f us of CPU; median frame %.0f us\n",
                name.c_str(), work.drawCalls * perFrame, static_cast<double>(work.triangles) * perFrame,
                work.pixels / screenPixels * perFrame, work.blendedPixels / screenPixels * perFrame,
                work.blendChanges * perFrame, cpuMicros * perFrame, medianMicros);
}

std::optional<double> frameP99(const std::string& name, const FrameScreen& screen, bool report) {
    launchGame();
    useBenchView();
    engine::Stage& stage = engine::Stage::instance();
    screen.open();
    for (int i = 0; i < SettleFrames; ++i) {
        stage.runFrame(Step);
    }
    std::vector<double> micros;
    engine::Renderer& renderer = benchView().getRenderer();
    renderer.resetDrawCallCount();
    const double cpuStart = processCpuMicros();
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
    const double cpuMicros = processCpuMicros() - cpuStart;
    std::sort(micros.begin(), micros.end());
    if (report) {
        reportWork(name, renderer.getWork(), cpuMicros, micros[micros.size() / 2], benchView());
    }
    return micros[static_cast<std::size_t>(std::ceil(0.99 * TimedFrames)) - 1];
}

} // namespace

std::function<void()> enterScene(ESceneID scene) {
    return [scene] {
        // Always a fresh scene: the screen benchmarked before may have left pop-ups on the one running. The
        // game never replaces a scene by one of its kind, so it passes through another for a frame.
        SceneManager* manager = SceneManager::instance();
        if (manager->getCurrentSceneId() == scene) {
            manager->onStatusChanged(scene == SCENE_HOME ? SCENE_SELECT : SCENE_HOME);
            engine::Stage::instance().runFrame(Step);
        }
        manager->onStatusChanged(scene);
    };
}

bool registerFrameBenchmark(const std::string& screen, FrameScreen frameScreen) {
    return registerSampledComparison(
        "frame-" + screen,
        [screen, frameScreen, first = true]() mutable {
            const bool report = first;
            first = false;
            return frameP99(screen, frameScreen, report);
        },
        [] { return std::optional<double>(BudgetMicros); }, 3);
}

} // namespace bench
