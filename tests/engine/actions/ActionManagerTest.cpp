/*
 * Steps the stage frame by frame and checks how actions are scheduled per target: stepping order,
 * pausing, adding during a step, letting go at the end, and removal. Each test puts a node on the
 * stage through the fixture, adds actions through the node or straight through the manager, runs
 * whole frames and reads positions and action counts. Both ways of adding lead to the same
 * manager, so an action started with runAction is counted, paused and resumed there too. Frames
 * are a sixtieth of a second, which makes a 0.1 s move last six of them.
 */
#include "engine/actions/ActionManager.h"

#include "ActionFixtures.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"

#include <gtest/gtest.h>

using fixtures::Trace;
using support::runFrames;

namespace {

engine::ActionManager& manager() {
    return engine::Stage::instance().getActionManager();
}

// The node must already have a parent, because the sibling is hung under that same parent.
engine::Node* siblingOf(engine::Node* node) {
    engine::Node* sibling = engine::Node::create();
    node->getParent()->addChild(sibling);
    return sibling;
}

} // namespace

TEST(ActionManager, StepsTargetsInTheOrderOfTheirFirstAction) {
    engine::Node* first = fixtures::nodeOnStage();
    engine::Node* second = siblingOf(first);
    Trace trace;
    // The later node in the scene gets its action first, so only the order of the runAction calls
    // can give the expected trace, not the order of the children.
    second->runAction(engine::RepeatForever::create(engine::CallFunc::create(trace.mark("second"))));
    first->runAction(engine::RepeatForever::create(engine::CallFunc::create(trace.mark("first"))));
    runFrames(2);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"second", "first", "second", "first"}));
}

TEST(ActionManager, APausedTargetKeepsItsActionsUntilResumed) {
    engine::Node* node = fixtures::nodeOnStage();
    node->runAction(engine::MoveBy::create(0.5f, {30, 0}));
    runFrames(15);
    manager().pauseTarget(node);
    EXPECT_TRUE(manager().isTargetPaused(node));
    // The move has 15 frames left, so these 30 would end it if the pause did not hold.
    runFrames(30);
    EXPECT_NEAR(node->getPosition().x, 15.0f, 1e-3f);
    EXPECT_EQ(manager().getActionCount(node), 1u);
    manager().resumeTarget(node);
    runFrames(15);
    EXPECT_NEAR(node->getPosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(manager().getActionCount(node), 0u);
}

TEST(ActionManager, AddedPausedAnActionWaitsForItsTarget) {
    engine::Node* node = fixtures::nodeOnStage();
    engine::Node* other = siblingOf(node);
    manager().addAction(engine::MoveBy::create(0.1f, {10, 0}), other, true);
    runFrames(10);
    EXPECT_EQ(other->getPosition().x, 0.0f);
    manager().resumeTarget(other);
    runFrames(6);
    EXPECT_EQ(other->getPosition().x, 10.0f);
}

TEST(ActionManager, AnActionAddedWhileSteppingStartsOnTheNextFrame) {
    engine::Node* node = fixtures::nodeOnStage();
    engine::Node* other = siblingOf(node);
    // The inner runAction happens while the manager is stepping. After frame 1 the new move is
    // counted but has not moved its node, and it then needs its full six frames.
    node->runAction(engine::CallFunc::create([other] { other->runAction(engine::MoveBy::create(0.1f, {10, 0})); }));
    runFrames(1);
    EXPECT_EQ(other->getPosition().x, 0.0f);
    EXPECT_EQ(manager().getActionCount(other), 1u);
    runFrames(6);
    EXPECT_EQ(other->getPosition().x, 10.0f);
}

TEST(ActionManager, FinishedActionsAreStoppedAndLetGo) {
    engine::Node* node = fixtures::nodeOnStage();
    // This extra reference keeps the move readable after the manager has dropped it, and it
    // accounts for the final count of 1.
    engine::RefPtr<engine::Action> move(engine::MoveBy::create(0.1f, {10, 0}));
    node->runAction(move.get());
    runFrames(1);
    EXPECT_EQ(move->getTarget(), node);
    runFrames(5);
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(move->getReferenceCount(), 1);
}

TEST(ActionManager, RemovalByTagAndForATarget) {
    engine::Node* node = fixtures::nodeOnStage();
    engine::Node* other = siblingOf(node);
    engine::Action* wait = engine::DelayTime::create(1.0f);
    wait->setTag(5);
    manager().addAction(wait, node, false);
    manager().addAction(engine::DelayTime::create(1.0f), node, false);
    manager().addAction(engine::DelayTime::create(1.0f), other, false);
    EXPECT_EQ(manager().getActionByTag(5, node), wait);
    // The same tag on another target finds nothing, as tags are looked up per target.
    EXPECT_EQ(manager().getActionByTag(5, other), nullptr);
    manager().removeActionByTag(5, node);
    EXPECT_EQ(manager().getActionByTag(5, node), nullptr);
    EXPECT_EQ(manager().getActionCount(node), 1u);
    manager().removeAllActionsFromTarget(node);
    EXPECT_EQ(manager().getActionCount(node), 0u);
    EXPECT_EQ(manager().getActionCount(other), 1u);
}
