// frame-fishing and frame-findcat: rounds of the two games through the shared frame harness. Fishing casts
// every 2 s, so the hook, the rope and the catches are in the frames; find the cat picks the cat's box when
// the boxes stop, so the rounds go on.
#include "bench/FrameBench.h"

#include "MiniGame/Box.h"
#include "MiniGame/FindCatLevel.h"
#include "MiniGame/MiniFindCatScene.h"
#include "MiniGame/MiniFishingScene.h"

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "support/RunningScene.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

void tapAt(engine::Vec2 point) {
    engine::Stage::instance().queueTouch(engine::TouchPhase::Began, 0, point);
    engine::Stage::instance().queueTouch(engine::TouchPhase::Ended, 0, point);
}

// The `open` of a round: the same draws every run.
std::function<void()> openRound(engine::Scene* (*createScene)()) {
    return [createScene] {
        srand48(6);
        engine::Stage::instance().replace(createScene());
    };
}

void castEveryTwoSeconds(int frame) {
    if (frame % 120 == 0) {
        tapAt({320, 300});
    }
}

void pickTheCat(int) {
    MiniFindCatScene* game = support::runningChild<MiniFindCatScene>();
    if (!game || game->getPhase() != 2) {
        return;
    }
    for (int slot = 0; slot < FindCatLevel::MAX_BOXES; ++slot) {
        Box* box = game->getBoxByIndex(slot);
        if (box && box->getState() == BOX_STATE_CAT) {
            tapAt(game->getBoxLayer()->convertToWorldSpace(box->getPosition()));
        }
    }
}

const bool registered =
    bench::registerFrameBenchmark("fishing", {openRound(MiniFishingScene::createScene), {}, castEveryTwoSeconds}) &&
    bench::registerFrameBenchmark("findcat", {openRound(MiniFindCatScene::createScene), {}, pickTheCat});

} // namespace
