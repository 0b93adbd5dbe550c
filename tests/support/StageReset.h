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

} // namespace support
