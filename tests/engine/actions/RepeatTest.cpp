/*
 * Checks a repeat with a fixed count: its total length, the handover of position and left-over
 * time between rounds, and the count of zero. Moves show where each round started and calls show
 * how many rounds ran.
 */
#include "engine/actions/Repeat.h"

#include "ActionFixtures.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

#include <gtest/gtest.h>

using engine::Vec2;
using support::runFrames;

TEST(Repeat, EachRoundStartsFromWhereTheLastOneLeftTheNode) {
    engine::Node* node = fixtures::nodeOnStage();
    auto* repeat = engine::Repeat::create(engine::MoveBy::create(0.1f, {10, 0}), 3);
    EXPECT_NEAR(repeat->getDuration(), 0.3f, 1e-6f);
    node->runAction(repeat);
    runFrames(6);
    EXPECT_NEAR(node->getPosition().x, 10.0f, 1e-3f);
    // This is frame 17, one before the end of three rounds of six frames.
    runFrames(11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1); // ends on frame 18
    EXPECT_NEAR(node->getPosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Repeat, TimeLeftOverFromARoundGoesToTheNext) {
    engine::Node* node = fixtures::nodeOnStage();
    node->runAction(engine::Repeat::create(engine::MoveBy::create(0.1f, {10, 0}), 3));
    // Two full rounds take 0.2 s, and the other 0.05 s carries the third move half-way, to x = 25.
    runFrames(1, 0.25f);
    EXPECT_NEAR(node->getPosition().x, 25.0f, 1e-3f);
}

TEST(Repeat, ACallInsideRunsOncePerRoundEvenInOneLongFrame) {
    engine::Node* node = fixtures::nodeOnStage();
    int calls = 0;
    node->runAction(engine::Repeat::create(
        engine::Sequence::create({engine::DelayTime::create(0.1f), engine::CallFunc::create([&calls] { ++calls; })}),
        4));
    // The frame is far longer than the 0.4 s of all four rounds, so the count must stop the repeat
    // and not the time.
    runFrames(1, 10.0f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Repeat, ZeroTimesDoesNothing) {
    engine::Node* node = fixtures::nodeOnStage();
    int calls = 0;
    // Even an action without length must not be started once.
    node->runAction(engine::Repeat::create(engine::CallFunc::create([&calls] { ++calls; }), 0));
    runFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
