// Frames of fishing and find the cat: the round runs in this program over the built assets, and each of 600
// frames of 1/60 s is timed from the start of its update to the end of glFinish after its draw. The figure is
// the 99th percentile (the median of three runs), held against one frame of a 60 Hz display. Fishing casts
// every 2 s, so the hook, the rope and the catches are in the frames; find the cat picks the cat's box when
// the boxes stop, so the rounds go on.
#include "bench/BenchView.h"

#include "MiniGame/Box.h"
#include "MiniGame/FindCatLevel.h"
#include "MiniGame/MiniFindCatScene.h"
#include "MiniGame/MiniFishingScene.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr int Frames = 600;
constexpr double BudgetMicros = 1e6 / 60.0;

void tapAt(engine::Vec2 point) {
    engine::Stage::instance().queueTouch(engine::TouchPhase::Began, 0, point);
    engine::Stage::instance().queueTouch(engine::TouchPhase::Ended, 0, point);
}

template <class T> T* runningGame() {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* game = dynamic_cast<T*>(child)) {
            return game;
        }
    }
    return nullptr;
}

// One timed frame: what the player does on it, the update and the draw, and glFinish.
double timedFrame(const std::function<void(int)>& play, int frame) {
    const auto start = std::chrono::steady_clock::now();
    play(frame);
    engine::Stage::instance().runFrame(Step);
    glFinish();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The median over three runs of the 99th-percentile frame, after the round has been on for `settle` frames.
double p99Frame(const std::function<engine::Scene*()>& createScene, int settle, const std::function<void(int)>& play) {
    engine::View& view = bench::benchView(640, 960);
    view.setDesignResolution({640, 960});
    engine::Stage& stage = engine::Stage::instance();
    view.attachTo(stage);
    engine::FileSystem::instance().setSearchPaths(
        {std::getenv("MAKEOVER_ASSETS") ? std::getenv("MAKEOVER_ASSETS") : "assets"});
    // The scene reads its layout through the search paths: made only now.
    stage.start(createScene());
    int frame = 0;
    for (; frame < settle; ++frame) {
        play(frame);
        stage.runFrame(Step);
    }
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        std::vector<double> times;
        for (int i = 0; i < Frames; ++i, ++frame) {
            times.push_back(timedFrame(play, frame));
        }
        std::sort(times.begin(), times.end());
        runs.push_back(times[static_cast<size_t>(Frames * 99 / 100)]);
    }
    stage.reset();
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

void report(benchmark::State& state, const char* name, double p99) {
    state.counters["p99_us"] = p99;
    std::printf("bench %s: ours %.2f baseline %.2f ratio %.3f\n", name, p99, BudgetMicros, p99 / BudgetMicros);
    std::fflush(stdout);
}

void fishingFrames(benchmark::State& state) {
    for (auto _ : state) {
        srand48(6);
        const double p99 = p99Frame(MiniFishingScene::createScene, 180, [](int frame) {
            if (frame % 120 == 0) {
                tapAt({320, 300});
            }
        });
        report(state, "frame-fishing", p99);
    }
}

void findCatFrames(benchmark::State& state) {
    for (auto _ : state) {
        srand48(6);
        const double p99 = p99Frame(MiniFindCatScene::createScene, 60, [](int) {
            MiniFindCatScene* game = runningGame<MiniFindCatScene>();
            if (!game || game->getPhase() != 2) {
                return;
            }
            for (int slot = 0; slot < FindCatLevel::MAX_BOXES; ++slot) {
                Box* box = game->getBoxByIndex(slot);
                if (box && box->getState() == BOX_STATE_CAT) {
                    tapAt(game->getBoxLayer()->convertToWorldSpace(box->getPosition()));
                }
            }
        });
        report(state, "frame-findcat", p99);
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("frame-fishing", fishingFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame-findcat", findCatFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
