// frame-spa: the 99th-percentile frame of the spa while a tool is dragged over the customer (the shampoo
// circling over her hair, its gesture playing, hits landing on the foam places), measured over 600 frames
// of the real game scene over the built content, each frame ended with glFinish. The baseline is the budget
// of a frame on a 60 Hz display, 16,667 us: a ratio below 1 means the spa keeps up.
#include "bench/BenchView.h"

#include "App/ESceneID.h"
#include "App/GameScene.h"
#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Item/ItemBase.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/ui/ImageView.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr double kBudgetMicros = 1e6 / 60.0;
constexpr float kStep = 1.0f / 60.0f;

// The spa of the first customer, entered once for the whole program.
GameForm* spa() {
    static GameForm* form = [] {
        engine::Stage& stage = engine::Stage::instance();
        bench::benchView(640, 960).attachTo(stage);
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        const std::string root = assets ? assets : "assets";
        engine::FileSystem& files = engine::FileSystem::instance();
        files.setSearchPaths({root, root + "/res"});
        std::string data = (std::filesystem::temp_directory_path() / "makeover-bench-XXXXXX").string();
        if (mkdtemp(data.data()) != nullptr) {
            files.setUserDataDir(data);
        }
        SupLayout::SupLayoutInit();
        stage.setDesignSize({640, 960});
        Player* player = EntityMgr::instance()->createPlayer();
        player->m_currRoleId = 0;
        player->m_currRoom = ROOM_SPA;
        SceneManager::instance()->onStatusChanged(SCENE_GAME);
        stage.runFrame(kStep);
        GameScene* scene = GameScene::current();
        return scene ? scene->getGameForm() : nullptr;
    }();
    return form;
}

// The frame times of one drag: the shampoo picked up, circled over the hair for the frames, let go.
double percentile99(GameForm* room) {
    engine::Stage& stage = engine::Stage::instance();
    ItemBase* shampoo = room->getItem(0);
    const engine::Vec2 home = shampoo->getIcon()->convertToWorldSpaceAR(engine::Vec2{});
    stage.queueTouch(engine::TouchPhase::Began, 1, home);
    stage.runFrame(kStep);
    std::vector<double> times;
    times.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        const float angle = static_cast<float>(frame) * 0.05f;
        stage.queueTouch(engine::TouchPhase::Moved, 1,
                         {340.0f + 170.0f * std::cos(angle), 680.0f + 110.0f * std::sin(angle)});
        const auto start = std::chrono::steady_clock::now();
        stage.runFrame(kStep);
        glFinish();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    stage.queueTouch(engine::TouchPhase::Ended, 1, home);
    stage.runFrame(kStep);
    std::sort(times.begin(), times.end());
    return times[static_cast<size_t>(0.99 * static_cast<double>(times.size() - 1))];
}

void ours(benchmark::State& state) {
    GameForm* room = spa();
    if (!room || !room->getItem(0)) {
        state.SkipWithError("the spa could not be built");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(percentile99(room) / 1e6);
    }
}

void budget(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kBudgetMicros / 1e6);
    }
}

// One figure per iteration (a whole drag), so the manual time is the figure; the comparison line takes
// the median of the repetitions.
void registerSide(const char* name, void (*side)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, side)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

const bool registered = [] {
    registerSide("frame-spa/ours", ours);
    registerSide("frame-spa/baseline", budget);
    return true;
}();

} // namespace
