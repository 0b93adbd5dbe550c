// frame-hub: the 99th-percentile frame of the house hub as a player first meets it from the home screen
// (light rays turning, curtains swaying, the waiting customer's bubble pulsing) while the side menu is
// opened and closed, measured over 600 frames of the real hub scene over the built content, each frame ended
// with glFinish. The baseline is the budget of a frame on a 60 Hz display, 16,667 us.
#include "bench/BenchView.h"

#include "App/ESceneID.h"
#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/ui/NodeTree.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr double kBudgetMicros = 1e6 / 60.0;
constexpr float kStep = 1.0f / 60.0f;

// The hub of a fresh game, reached from the home screen once for the whole program.
Form* hub() {
    static Form* form = [] {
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
        EntityMgr::instance()->createPlayer()->m_fromHome = true;
        SceneManager::instance()->onStatusChanged(SCENE_SELECT);
        for (int i = 0; i < 60; ++i) {
            stage.runFrame(kStep); // the request has appeared
        }
        return UIManager::instance()->findForm(WND_SELECT);
    }();
    return form;
}

// The frame times of 600 frames with the side menu tapped open and shut every 1.5 s.
double percentile99(Form* form) {
    engine::Stage& stage = engine::Stage::instance();
    engine::Node* open = engine::ui::findNode(form, "Btn_Open");
    const engine::Vec2 button = open->convertToWorldSpaceAR(engine::Vec2{});
    std::vector<double> times;
    times.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % 90 == 0) {
            stage.queueTouch(engine::TouchPhase::Began, 1, button);
        } else if (frame % 90 == 1) {
            stage.queueTouch(engine::TouchPhase::Ended, 1, button);
        }
        const auto start = std::chrono::steady_clock::now();
        stage.runFrame(kStep);
        glFinish();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[static_cast<size_t>(0.99 * static_cast<double>(times.size() - 1))];
}

void ours(benchmark::State& state) {
    Form* form = hub();
    if (!form) {
        state.SkipWithError("the hub could not be built");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(percentile99(form) / 1e6);
    }
}

void budget(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kBudgetMicros / 1e6);
    }
}

// One figure per iteration (600 frames), so the manual time is the figure; the comparison line takes the
// median of the repetitions.
void registerSide(const char* name, void (*side)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, side)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

const bool registered = [] {
    registerSide("frame-hub/ours", ours);
    registerSide("frame-hub/baseline", budget);
    return true;
}();

} // namespace
