/*
 * Checks the ready-made node animations of SupActions by stepping the stage and reading the node
 * between steps. SetUp puts one node on a running scene, a test starts an action on it, and
 * runFrames moves time on by 1/60 s a frame. Durations in seconds therefore become frame counts,
 * such as 0.25 s for 15 frames. The number of running actions tells a finished animation from a
 * resting or endless one, and m_calls counts the callbacks.
 */
#include "Sup/SupActions.h"

#include "engine/actions/IntervalAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/Stage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Vec2;
using sup::SupActions;
using support::runFrames;

namespace {

// A node on the running scene, so that its actions advance frame by frame (60 frames a second).
class SupActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Stage::instance().start(scene);
        m_node = engine::Node::create();
        // The scene keeps the node alive; m_node is only a plain pointer to it.
        scene->addChild(m_node);
    }

    // A repeated animation has already begun its next round when the last one ends, hence the tolerance.
    void expectScale(float x, float y) const {
        EXPECT_NEAR(m_node->getScaleX(), x, 1e-3f);
        EXPECT_NEAR(m_node->getScaleY(), y, 1e-3f);
    }

    engine::Node* m_node = nullptr;
    int m_calls = 0;
    SupActions::Callback m_count = [this] { ++m_calls; };
};

} // namespace

TEST_F(SupActionsTest, ButtonActionSquashesStretchesAndSettles) {
    // A move that would still be running later shows whether the button action clears earlier
    // actions. The position at the end proves that it never advanced.
    m_node->runAction(engine::MoveBy::create(5.0f, Vec2(100, 0)));
    SupActions::ButtonAction(m_node);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u); // the move was stopped
    // Three steps of 0.1 s each, so 6 frames a step and 18 in all.
    runFrames(6);
    expectScale(1.2f, 0.8f);
    runFrames(6);
    expectScale(0.8f, 1.2f);
    runFrames(6);
    expectScale(1.0f, 1.0f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_node->getPosition(), Vec2(0, 0));
}

TEST_F(SupActionsTest, ButtonActionForeverRestartsAfterAPause) {
    SupActions::ButtonActionForever(m_node);
    // One round of 18 frames, a pause of 60, then the first 6 frames of the next round, which end
    // at the squashed scale again.
    runFrames(18 + 60 + 6);
    expectScale(1.2f, 0.8f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
}

TEST_F(SupActionsTest, ButtonActionyuanSquashesAroundTheCurrentScale) {
    m_node->setScale(0.5f);
    SupActions::ButtonActionyuan(m_node);
    // The steps follow the scale the node had at the start: 0.5 goes to 0.4, then to 0.6 and back
    // to 0.5. The fixed targets of ButtonAction would lose the 0.5.
    runFrames(6);
    expectScale(0.4f, 0.4f);
    runFrames(6);
    expectScale(0.6f, 0.6f);
    runFrames(6);
    expectScale(0.5f, 0.5f);
}

TEST_F(SupActionsTest, PulseNodeRepeatsWhenAsked) {
    m_node->runAction(engine::MoveBy::create(5.0f, Vec2(100, 0)));
    SupActions::PulseNode(m_node, 1.3f, 0.9f, 0.5f, true, false);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 2u); // not stopped first
    // Each leg takes the given 0.5 s, 30 frames. The third leg reaches 1.3 again, which shows the
    // repeat.
    runFrames(30);
    expectScale(1.3f, 1.3f);
    runFrames(30);
    expectScale(0.9f, 0.9f);
    runFrames(30);
    expectScale(1.3f, 1.3f);
}

TEST_F(SupActionsTest, RoteNodeSwingsThreeTimesThenRests) {
    SupActions::RoteNode(m_node, 10.0f, -10.0f, 0.1f, false, true);
    runFrames(6);
    EXPECT_NEAR(m_node->getRotation(), 10.0f, 1e-3f);
    // From 10 to -10 is twice the angle and takes twice the time, 12 frames instead of 6.
    runFrames(12);
    EXPECT_NEAR(m_node->getRotation(), -10.0f, 1e-3f);
    // One swing is 6 frames out, 12 across and 6 back, 24 in all, so three take 72. Of these 18
    // have run; the 119 stop one frame short of the 2 s rest.
    runFrames(6 * 12 - 18 + 119);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u); // the rest of 2 s is still running
    runFrames(1);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(m_node->getRotation(), 0.0f, 1e-3f);
}

TEST_F(SupActionsTest, BulgesStartFromTheGivenScaleAndCallBack) {
    // The start scale is set at once, before any frame runs, so the node does not flash at its old
    // size.
    SupActions::BulgeNode(m_node, Vec2(0.0f, 0.5f), Vec2(1.0f, 2.0f), m_count);
    expectScale(0.0f, 0.5f);
    runFrames(18);
    expectScale(1.0f, 2.0f);
    EXPECT_EQ(m_calls, 1);

    // The same order of arguments, but played from the second to the first: the node starts at 1
    // and ends at 0.
    SupActions::BulgeNodeReverse(m_node, 0.0f, 1.0f, m_count);
    expectScale(1.0f, 1.0f);
    // The reverse lasts 24 frames. Stopping at 23 shows that the callback waits for the end.
    runFrames(23);
    EXPECT_EQ(m_calls, 1);
    runFrames(1);
    expectScale(0.0f, 0.0f);
    EXPECT_EQ(m_calls, 2);
}

TEST_F(SupActionsTest, FadesShowTheNodeAndCallBack) {
    m_node->setVisible(false);
    SupActions::FadeInNode(m_node, 0.5f, true, m_count);
    // The node is made visible with opacity 0 right away, so it appears only as the fade goes on.
    EXPECT_TRUE(m_node->isVisible());
    EXPECT_EQ(m_node->getOpacity(), 0);
    runFrames(30);
    EXPECT_EQ(m_node->getOpacity(), 255);
    EXPECT_EQ(m_calls, 1);
    SupActions::FadeOutNode(m_node, 0.25f, m_count);
    runFrames(15);
    EXPECT_EQ(m_node->getOpacity(), 0);
    EXPECT_EQ(m_calls, 2);
}

TEST_F(SupActionsTest, MovesEndWhereAsked) {
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> start;
        // The full length, waits included: MoveTo2 takes 60 frames for an argument of 0.5 s, and
        // NodeIn adds 30 frames of movement to its delay of 15.
        int frames;
        Vec2 end;
    };
    const Case cases[] = {
        {"MoveTo", [](engine::Node* n) { SupActions::MoveTo(n, Vec2(50, 60), 0.25f); }, 15, Vec2(50, 60)},
        {"MoveTo2", [](engine::Node* n) { SupActions::MoveTo2(n, Vec2(-5, 7), 0.5f); }, 60, Vec2(-5, 7)},
        {"NodeIn", [](engine::Node* n) { SupActions::NodeIn(n, Vec2(300, 0), Vec2(20, 30), 0.25f); }, 45, Vec2(20, 30)},
        {"NodeOut", [](engine::Node* n) { SupActions::NodeOut(n, Vec2(0, -100)); }, 30, Vec2(0, -100)},
    };
    for (const Case& c : cases) {
        m_node->stopAllActions();
        m_node->setPosition(1, 1);
        c.start(m_node);
        // One frame short the action must still run, and one frame later it must be gone, which
        // pins the length exactly.
        runFrames(c.frames - 1);
        EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u) << c.name;
        runFrames(1);
        EXPECT_NEAR(m_node->getPosition().x, c.end.x, 1e-3f) << c.name;
        EXPECT_NEAR(m_node->getPosition().y, c.end.y, 1e-3f) << c.name;
        EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(SupActionsTest, NodeInJumpsToItsStartAfterTheDelay) {
    m_node->setPosition(1, 1);
    SupActions::NodeIn(m_node, Vec2(300, 0), Vec2(20, 30), 0.5f);
    // The delay of 0.5 s is 30 frames. Up to the 29th the node stays where it was, and the start
    // point is applied only when the delay ends.
    runFrames(29);
    EXPECT_EQ(m_node->getPosition(), Vec2(1, 1));
    runFrames(1);
    EXPECT_NEAR(m_node->getPosition().x, 300.0f, 1e-3f);
}

TEST_F(SupActionsTest, JetesGoAndComeBack) {
    m_node->setPosition(0, 100);
    SupActions::JeteNode3(m_node, 40.0f, 0.25f, false, 0.5f);
    // 30 frames of delay and 15 of the way up: 100 + 40 = 140. The way down takes another 15.
    runFrames(45);
    EXPECT_NEAR(m_node->getPosition().y, 140.0f, 1e-3f);
    runFrames(15);
    EXPECT_NEAR(m_node->getPosition().y, 100.0f, 1e-3f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);

    SupActions::JeteNode3Scale(m_node, 0.5f, 1.5f, 0.25f, true, 0.0f);
    expectScale(0.5f, 0.5f);
    runFrames(15);
    expectScale(1.5f, 1.5f);
    runFrames(15);
    expectScale(0.5f, 0.5f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u); // forever
}

TEST_F(SupActionsTest, BounceActionsLastTheirSteps) {
    EXPECT_NEAR(SupActions::genBounceShowAction()->getDuration(), 0.7f, 1e-5f);
    // The length of 0.38 s is 22.8 frames, which is why the disappearing test below needs 23.
    EXPECT_NEAR(SupActions::genBounceDisappearAction()->getDuration(), 0.38f, 1e-5f);
}

TEST_F(SupActionsTest, ElasticAppearShowsFromNothingAfterTheDelay) {
    m_node->setVisible(false);
    m_node->setScale(0.7f);
    SupActions::NodeElasticAppear(m_node, m_count, 0.5f);
    EXPECT_TRUE(m_node->isVisible());
    // The scale is zero from the call on, through the whole delay, whatever it was before.
    expectScale(0.0f, 0.0f);
    runFrames(30);
    expectScale(0.0f, 0.0f);
    // 30 frames of delay and 42 for the 0.7 s show make 72. After 71 the callback must still be
    // waiting.
    runFrames(41);
    EXPECT_EQ(m_calls, 0);
    runFrames(1);
    expectScale(1.0f, 1.0f);
    EXPECT_EQ(m_calls, 1);
}

TEST_F(SupActionsTest, ElasticDisappearShrinksToNothing) {
    SupActions::NodeElasticDisAppear(m_node, m_count);
    expectScale(1.0f, 1.0f);
    runFrames(6);
    expectScale(1.1f, 0.65f);
    runFrames(17);
    expectScale(0.0f, 0.0f);
    EXPECT_EQ(m_calls, 1);
    SupActions::NodeElasticDisAppear(m_node); // without a callback
    runFrames(23);
    expectScale(0.0f, 0.0f);
}

TEST_F(SupActionsTest, NullNodesAreIgnored) {
    SupActions::ButtonAction(nullptr);
    SupActions::ButtonActionForever(nullptr);
    SupActions::ButtonActionyuan(nullptr);
    SupActions::PulseNode(nullptr, 1, 2, 0.1f, true, true);
    SupActions::RoteNode(nullptr, 1, 2, 0.1f, true, true);
    SupActions::BulgeNode(nullptr, 0.0f, 1.0f, m_count);
    SupActions::BulgeNodeReverse(nullptr, 0.0f, 1.0f, m_count);
    SupActions::FadeInNode(nullptr, 0.1f, true, m_count);
    SupActions::FadeOutNode(nullptr, 0.1f, m_count);
    SupActions::MoveTo(nullptr, Vec2(), 0.1f);
    SupActions::MoveTo2(nullptr, Vec2(), 0.1f);
    SupActions::NodeIn(nullptr, Vec2(), Vec2(), 0.1f);
    SupActions::NodeOut(nullptr, Vec2());
    SupActions::JeteNode3(nullptr, 1, 0.1f, true, 0);
    SupActions::JeteNode3Scale(nullptr, 1, 2, 0.1f, true, 0);
    SupActions::NodeElasticAppear(nullptr, m_count);
    SupActions::NodeElasticDisAppear(nullptr, m_count);
    // A second of frames gives a callback that was wrongly scheduled time to show up in the count.
    runFrames(60);
    EXPECT_EQ(m_calls, 0);
}
