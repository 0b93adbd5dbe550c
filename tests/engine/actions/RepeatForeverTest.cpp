/*
 * Checks that an endless repeat keeps exact time over its rounds, both in normal frames and in one
 * long frame, and ends only when it is stopped. Calls counted inside the repeated action show how
 * many rounds were finished.
 */
#include "engine/actions/RepeatForever.h"

#include "ActionFixtures.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

#include <gtest/gtest.h>

using support::runFrames;

TEST(RepeatForever, KeepsItsRhythmUntilStopped) {
    engine::Node* node = fixtures::nodeOnStage();
    int rounds = 0;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        {engine::MoveBy::create(0.1f, {10, 0}), engine::CallFunc::create([&rounds] { ++rounds; })})))
        ->setTag(3);
    // Each round is six frames, as the call takes no time, so 60 frames make ten rounds.
    runFrames(60);
    EXPECT_EQ(rounds, 10);
    EXPECT_NEAR(node->getPosition().x, 100.0f, 1e-2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopActionByTag(3);
    runFrames(12);
    EXPECT_EQ(rounds, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(RepeatForever, AZeroLengthActionRunsOncePerFrame) {
    engine::Node* node = fixtures::nodeOnStage();
    int calls = 0;
    node->runAction(engine::RepeatForever::create(engine::CallFunc::create([&calls] { ++calls; })));
    // A round without length uses up no time, so repeating until the frame's time is spent would
    // never end.
    runFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST(RepeatForever, ALongFrameRunsEveryRoundItCovers) {
    engine::Node* node = fixtures::nodeOnStage();
    int rounds = 0;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.1f, {10, 0}), engine::CallFunc::create([&rounds] { ++rounds; })})));
    // Three rounds use 0.3 s and the remaining 0.05 s is half of the fourth move: 30 + 5 = 35.
    runFrames(1, 0.35f);
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(node->getPosition().x, 35.0f, 1e-2f);
}
