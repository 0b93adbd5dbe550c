// frame-hitmouse: whole frames of hit the mouse (the scheduler, the actions, the mice's armatures, the hit
// effects and stars in flight, then the draw, ended with glFinish) over a busy stretch of a round: waves until
// every kind of mouse runs on the field, the hammer striking every few frames. The figure is the 99th
// percentile of the frame times against the 16,667 us budget of a 60 Hz display.
#include "bench/BenchView.h"

#include "App/SupLayout.h"
#include "MiniGame/MiniHitMouseScene.h"
#include "Platform/DeviceLanguage.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr double kBudgetMicros = 16667.0;
constexpr int kMeasuredFrames = 900;
constexpr float kStep = 1.0f / 60.0f;

MiniHitMouseScene* roundOf(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (auto* round = dynamic_cast<MiniHitMouseScene*>(child)) {
            return round;
        }
    }
    return nullptr;
}

// Waves until the field holds a plain, a zigzag and a fast mouse (kinds come from the fifth wave on).
void fillWithEveryKind(MiniHitMouseScene& round) {
    for (int wave = 0; wave < 200; ++wave) {
        std::set<MOUSE> kinds;
        for (const Mouse* mouse : round.getMice()) {
            kinds.insert(mouse->getMouse());
        }
        if (kinds.size() == 3) {
            return;
        }
        round.createMouseWave();
    }
}

void frameHitMouse(benchmark::State& state) {
    engine::View& view = bench::benchView(640, 960);
    view.setDesignResolution({640, 960});
    const char* assets = std::getenv("MAKEOVER_ASSETS");
    engine::FileSystem::instance().setSearchPaths({assets ? assets : "assets"});
    DeviceLanguage::set("en");
    SupLayout::SupLayoutInit();
    engine::Random::instance().seed(5);
    engine::Stage& stage = engine::Stage::instance();
    view.attachTo(stage);

    std::vector<double> frames;
    for (auto _ : state) {
        stage.start(MiniHitMouseScene::createScene());
        for (int i = 0; i < 150; ++i) { // the countdown and the first wave
            stage.runFrame(kStep);
        }
        MiniHitMouseScene* round = roundOf(stage.getRunningScene());
        if (round == nullptr) {
            state.SkipWithError("hit the mouse could not be built: build the assets first");
            return;
        }
        // Busy frames: waves of every kind, the hammer down every 12 frames, lane after lane. The first ones
        // load what a round loads only once (the star and clock pictures), so they are not measured.
        const auto play = [&](int count, std::vector<double>* record) {
            for (int i = 0; i < count; ++i) {
                if (i % 120 == 0) {
                    fillWithEveryKind(*round);
                }
                if (i % 6 == 0) {
                    const engine::Vec2 lane{round->getLaneCentres()[(i / 12) % 4], 300.0f};
                    stage.queueTouch(i % 12 == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, 0, lane);
                }
                const auto start = std::chrono::steady_clock::now();
                stage.runFrame(kStep);
                glFinish();
                if (record) {
                    record->push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
                }
            }
        };
        play(480, nullptr);
        frames.clear();
        play(kMeasuredFrames, &frames);
        stage.reset();
        engine::AutoreleasePool::instance().drain();
    }
    std::sort(frames.begin(), frames.end());
    const double p99 = frames[static_cast<std::size_t>(frames.size() * 0.99)];
    state.counters["p50_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = p99;
    std::printf("bench frame-hitmouse: ours %.2f baseline %.2f ratio %.3f\n", p99, kBudgetMicros, p99 / kBudgetMicros);
    std::fflush(stdout);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("frame-hitmouse", frameHitMouse)->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
