/*
 * Checks actions that run side by side on one node: they start together, and the whole lasts as
 * long as the longest. Position and scale are changed by different actions, so each can be read
 * apart from the other. The tests cover normal frames, one long frame, a following step in a
 * sequence and a null entry.
 */
#include "engine/actions/Spawn.h"

#include "ActionFixtures.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Vec2;
using fixtures::Trace;
using support::runFrames;

TEST(Spawn, RunsTogetherAndTheShorterHoldsItsEndUntilTheLongestEnds) {
    engine::Node* node = fixtures::nodeOnStage();
    auto* spawn = engine::Spawn::create({engine::MoveTo::create(0.5f, {100, 0}), engine::ScaleTo::create(1.0f, 2.0f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    // A quarter of the spawn but half of the move: x is at 50 while the scale has gone from 1 to
    // 1.25.
    runFrames(15);
    EXPECT_NEAR(node->getPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(node->getScale(), 1.25f, 1e-3f);
    runFrames(15);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 0}));
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3f);
    // The move ended 29 frames ago and its position must still be exact, while the spawn keeps
    // running for the scale.
    runFrames(29);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1); // ends on frame 60
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Spawn, OneLongFrameReachesEveryEnd) {
    engine::Node* node = fixtures::nodeOnStage();
    node->runAction(
        engine::Spawn::create({engine::MoveTo::create(0.2f, {30, 40}), engine::ScaleTo::create(0.7f, 3.0f)}));
    // Longer than both actions, so each has to land on its own end although their lengths differ.
    runFrames(1, 2.0f);
    EXPECT_EQ(node->getPosition(), (Vec2{30, 40}));
    EXPECT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Spawn, TheStepAfterItWaitsForTheLongest) {
    engine::Node* node = fixtures::nodeOnStage();
    Trace trace;
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(0.1f, {10, 0}), engine::ScaleTo::create(0.25f, 2.0f)}),
         engine::CallFunc::create(trace.mark("after"))}));
    // The move is done after six frames, but the scale needs 15, so the call may not have run on
    // frame 14.
    runFrames(14);
    EXPECT_TRUE(trace.events.empty());
    runFrames(1);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"after"}));
}

TEST(Spawn, NullEntryIsLoggedAndSkipped) {
    support::LogCapture log;
    engine::Node* node = fixtures::nodeOnStage();
    // Here the null comes last and must neither drop the entry before it nor be silent.
    node->runAction(engine::Spawn::create({engine::MoveTo::create(0.1f, {10, 0}), nullptr}));
    runFrames(6);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
    EXPECT_EQ(log.lines().size(), 1u);
}
