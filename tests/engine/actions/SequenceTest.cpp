/*
 * Checks that steps run one after the other without losing time between them, whatever the frame
 * length. Moves along different axes show how far each step got, and calls that write to a trace
 * show order and count. The remaining tests stop a sequence early, put one inside another and pass
 * a null step.
 */
#include "engine/actions/Sequence.h"

#include "ActionFixtures.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Vec2;
using fixtures::Trace;
using support::runFrames;

TEST(Sequence, LastsAsLongAsItsStepsTogether) {
    // The lengths add up as 0.25 + 0.5 + 0, and the step without length adds nothing.
    auto* sequence = engine::Sequence::create(
        {engine::DelayTime::create(0.25f), engine::MoveBy::create(0.5f, {1, 0}), engine::DelayTime::create(0.0f)});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
}

TEST(Sequence, EachStepStartsWithTheTimeLeftOverFromTheOneBefore) {
    engine::Node* node = fixtures::nodeOnStage();
    node->runAction(
        engine::Sequence::create({engine::MoveBy::create(0.1f, {10, 0}), engine::MoveBy::create(0.1f, {0, 10})}));
    // The first move takes 0.1 s of this frame and the second gets the remaining 0.05 s, half its
    // length, so y is already 5. Without the carry-over y would still be 0.
    runFrames(1, 0.15f);
    EXPECT_NEAR(node->getPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(node->getPosition().y, 5.0f, 1e-4f);
    runFrames(1, 0.05f);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Sequence, CallsRunOnTheFrameTheirTurnComes) {
    engine::Node* node = fixtures::nodeOnStage();
    Trace trace;
    node->runAction(
        engine::Sequence::create({engine::CallFunc::create(trace.mark("first")), engine::DelayTime::create(0.1f),
                                  engine::CallFunc::create(trace.mark("second")), engine::DelayTime::create(0.1f),
                                  engine::CallFunc::create(trace.mark("third"))}));
    // A call takes no time, so the first one runs at once and the wait begins in the same frame.
    runFrames(1);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"first"}));
    runFrames(5); // frame 6: the first wait ends and the second call follows at once
    EXPECT_EQ(trace.events, (std::vector<std::string>{"first", "second"}));
    // Up to frame 11, one short of the two waits of six frames each, so the third call must still
    // be missing.
    runFrames(5);
    EXPECT_EQ(trace.events.size(), 2u);
    runFrames(1); // frame 12
    EXPECT_EQ(trace.events, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Sequence, OneLongFrameRunsEveryStepOnceInOrder) {
    engine::Node* node = fixtures::nodeOnStage();
    Trace trace;
    node->runAction(
        engine::Sequence::create({engine::CallFunc::create(trace.mark("a")), engine::MoveBy::create(0.2f, {10, 0}),
                                  engine::CallFunc::create(trace.mark("b")), engine::MoveBy::create(0.3f, {0, 10}),
                                  engine::CallFunc::create(trace.mark("c"))}));
    // One frame of 5 s covers the whole 0.5 s, so the moves must reach their exact ends and the
    // calls between them must not be skipped.
    runFrames(1, 5.0f);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
    // A few more frames show that a finished sequence does not call anything again.
    runFrames(3);
    EXPECT_EQ(trace.events.size(), 3u);
}

TEST(Sequence, StoppedHalfWayLeavesTheRestUndone) {
    engine::Node* node = fixtures::nodeOnStage();
    Trace trace;
    node->runAction(engine::Sequence::create(
                        {engine::MoveBy::create(0.5f, {10, 0}), engine::CallFunc::create(trace.mark("end"))}))
        ->setTag(7);
    runFrames(15);
    node->stopActionByTag(7);
    // The move had 15 frames left, so these 30 would have finished it and run the call if the stop
    // had not reached the whole sequence.
    runFrames(30);
    EXPECT_NEAR(node->getPosition().x, 5.0f, 1e-3f);
    EXPECT_TRUE(trace.events.empty());
}

TEST(Sequence, NestedSequencesRunAsOne) {
    engine::Node* node = fixtures::nodeOnStage();
    node->runAction(engine::Sequence::create(
        {engine::Sequence::create({engine::MoveBy::create(0.25f, {10, 0}), engine::MoveBy::create(0.25f, {10, 0})}),
         engine::MoveBy::create(0.5f, {0, 10})}));
    // Exactly the length of the inner sequence: both of its moves are done, adding up to x = 20,
    // and the outer move has not yet changed y.
    runFrames(30);
    EXPECT_NEAR(node->getPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(node->getPosition().y, 0.0f, 1e-3f);
    runFrames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1); // ends on frame 60
    EXPECT_EQ(node->getPosition(), (Vec2{20, 10}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Sequence, NullStepIsLoggedAndSkipped) {
    // Set up before the sequence is created, so that the line logged for the null step is caught.
    support::LogCapture log;
    engine::Node* node = fixtures::nodeOnStage();
    node->runAction(engine::Sequence::create({nullptr, engine::MoveBy::create(0.1f, {10, 0})}));
    // Six frames are just enough for the move, so the skipped step may not cost a frame.
    runFrames(6);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
    EXPECT_EQ(log.lines().size(), 1u);
}
