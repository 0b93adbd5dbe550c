#pragma once

#include "engine/core/Stage.h"

#include <gtest/gtest.h>

// Including this header resets the stage before and after every test of the executable: no scenes,
// schedules, actions, listeners or autoreleased objects carry over from one test to the next, and
// LeakSanitizer sees a clean process at exit.
namespace support {

inline constexpr float FrameStep = 1.0f / 60.0f;

class StageResetListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { engine::Stage::instance().reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Stage::instance().reset(); }
};

inline const bool stageResetInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StageResetListener);
    return true;
}();

inline void runFrames(int count, float dt = FrameStep) {
    for (int i = 0; i < count; ++i) {
        engine::Stage::instance().runFrame(dt);
    }
}

// A press and a release at a point in design points, each delivered on its own frame.
inline void tap(engine::Vec2 point) {
    engine::Stage& stage = engine::Stage::instance();
    stage.queueTouch(engine::TouchPhase::Began, 0, point);
    stage.runFrame(FrameStep);
    stage.queueTouch(engine::TouchPhase::Ended, 0, point);
    stage.runFrame(FrameStep);
}

// A press and a release of the back key, delivered on one frame.
inline void pressBack() {
    engine::Stage& stage = engine::Stage::instance();
    stage.queueKey(engine::KeyCode::Back, engine::KeyPhase::Pressed);
    stage.queueKey(engine::KeyCode::Back, engine::KeyPhase::Released);
    stage.runFrame(FrameStep);
}

} // namespace support
