// frame-hitmouse: a busy stretch of a round of hit the mouse (the mice's armatures, the hit effects and stars
// in flight): waves until every kind of mouse runs on the field, the hammer striking every few frames.
#include "bench/FrameBench.h"

#include "MiniGame/MiniHitMouseScene.h"

#include "engine/core/Stage.h"
#include "support/RunningScene.h"

#include <set>

namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr int CountdownFrames = 150; // the countdown and the first wave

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

void openRound() {
    engine::Stage& stage = engine::Stage::instance();
    stage.replace(MiniHitMouseScene::createScene());
    for (int i = 0; i < CountdownFrames; ++i) {
        stage.runFrame(Step);
    }
}

// Every kind on the field every two seconds, the hammer down every 12 frames, lane after lane.
void playRound(int frame) {
    engine::Stage& stage = engine::Stage::instance();
    MiniHitMouseScene* round = support::runningChild<MiniHitMouseScene>();
    if (round == nullptr) {
        return;
    }
    if (frame % 120 == 0) {
        fillWithEveryKind(*round);
    }
    if (frame % 6 == 0) {
        const engine::Vec2 lane{round->getLaneCentres()[(frame / 12) % 4], 300.0f};
        stage.queueTouch(frame % 12 == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, 0, lane);
    }
}

const bool registered = bench::registerFrameBenchmark("hitmouse", {openRound, {}, playRound});

} // namespace
