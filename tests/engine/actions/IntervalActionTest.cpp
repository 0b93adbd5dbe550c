/*
 * Runs each timed action on a real stage and checks both the values it gives and the frame it ends
 * on. The first table pairs a start state and an action with the state expected half-way and at
 * the end, and small reader functions turn the node property in question into a list of floats so
 * that one test body serves them all. The second table looks at timing alone, using delays of
 * different lengths. Two single tests then cover a frame longer than the action and a clone taken
 * from a running action.
 */
#include "engine/actions/IntervalAction.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spin.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::IntervalAction;
using engine::Node;
using engine::Vec2;
using support::runFrames;

namespace {

Node* nodeOnStage() {
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::instance().start(scene);
    Node* node = Node::create();
    scene->addChild(node);
    return node;
}

// The readers return one float per component, so properties with one, two or three parts can share
// the same table and comparison.
std::vector<float> position(const Node& n) {
    return {n.getPosition().x, n.getPosition().y};
}
std::vector<float> scale(const Node& n) {
    return {n.getScaleX(), n.getScaleY()};
}
std::vector<float> rotation(const Node& n) {
    return {n.getRotation()};
}
std::vector<float> opacity(const Node& n) {
    return {static_cast<float>(n.getOpacity())};
}
std::vector<float> color(const Node& n) {
    return {static_cast<float>(n.getColor().r), static_cast<float>(n.getColor().g), static_cast<float>(n.getColor().b)};
}
std::vector<float> spin(const Node& n) {
    return {n.getSpinAngle()};
}

// A half-second action: its state after 15 frames and after 30, when it must just have ended.
struct EndStateCase {
    const char* name;
    // Runs before the action is made and started, so the action takes its start values from the
    // state set here.
    std::function<void(Node&)> prepare;
    // A factory and not a ready action, so the action is created inside the running test, after
    // the stage has been started, and not while the table is being built.
    std::function<IntervalAction*()> make;
    std::function<std::vector<float>(const Node&)> read;
    // Compared with a tolerance of 0.001, while the end below must match exactly.
    std::vector<float> halfway;
    std::vector<float> end;
};

class IntervalActionEndState : public ::testing::TestWithParam<EndStateCase> {};

// A failed size check returns from this helper only, which keeps the loop from reading past the
// shorter list. The calling test carries on after it.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* when) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << when << ", component " << i;
    }
}

TEST_P(IntervalActionEndState, ReachesItsEndOnTheLastFrame) {
    const EndStateCase& c = GetParam();
    Node* node = nodeOnStage();
    c.prepare(*node);
    IntervalAction* action = c.make();
    // The frame counts below rest on this duration: half a second at 60 frames a second is 30
    // frames, split into 15, 14 and 1.
    ASSERT_FLOAT_EQ(action->getDuration(), 0.5f);
    node->runAction(action);
    runFrames(15);
    expectNear(c.read(*node), c.halfway, "halfway");
    // Stops at frame 29, so that an action ending one frame early is told apart from one ending on
    // frame 30.
    runFrames(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended a frame early";
    runFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not ended on frame 30";
    // Exact equality on floats: the last step has to set the end value itself, since a sum of 30
    // small steps could be off in the last digits.
    EXPECT_EQ(c.read(*node), c.end) << "end state not exact";
}

// Some rows hold more than a plain blend. RotateTo from 350 to 10 goes up by 20, so it reads 360
// half-way and 10 only at the end. ScaleBy multiplies each axis, taking (2, 1) to (6, 3) by way of
// (4, 2). The fades meet 127.5 half-way, which must round to 128. Opacity starts at 255 where no
// start is prepared, so FadeTo 55 passes 155.
INSTANTIATE_TEST_SUITE_P(
    IntervalAction, IntervalActionEndState,
    ::testing::Values(
        EndStateCase{"MoveTo",
                     [](Node& n) { n.setPosition(10, 10); },
                     [] {
                         return engine::MoveTo::create(0.5f, {70, 40});
                     },
                     position,
                     {40, 25},
                     {70, 40}},
        EndStateCase{"MoveBy",
                     [](Node& n) { n.setPosition(10, 10); },
                     [] {
                         // An offset and not a target: from (10, 10) it ends at (70, 40), so this
                         // row expects the same numbers as MoveTo above.
                         return engine::MoveBy::create(0.5f, {60, 30});
                     },
                     position,
                     {40, 25},
                     {70, 40}},
        EndStateCase{"ScaleTo",
                     [](Node& n) { n.setScale(2.0f); },
                     [] { return engine::ScaleTo::create(0.5f, 0.5f); },
                     scale,
                     {1.25f, 1.25f},
                     {0.5f, 0.5f}},
        EndStateCase{"ScaleToXY",
                     [](Node&) {},
                     [] { return engine::ScaleTo::create(0.5f, 1.2f, 0.8f); },
                     scale,
                     {1.1f, 0.9f},
                     {1.2f, 0.8f}},
        EndStateCase{"ScaleBy",
                     [](Node& n) { n.setScale(2.0f, 1.0f); },
                     [] { return engine::ScaleBy::create(0.5f, 3.0f); },
                     scale,
                     {4.0f, 2.0f},
                     {6.0f, 3.0f}},
        EndStateCase{"RotateToTakesTheShortWay",
                     [](Node& n) { n.setRotation(350.0f); },
                     [] { return engine::RotateTo::create(0.5f, 10.0f); },
                     rotation,
                     {360.0f},
                     {10.0f}},
        EndStateCase{"RotateToBackwards",
                     [](Node& n) { n.setRotation(135.0f); },
                     [] { return engine::RotateTo::create(0.5f, 45.0f); },
                     rotation,
                     {90.0f},
                     {45.0f}},
        EndStateCase{"RotateBy",
                     [](Node& n) { n.setRotation(30.0f); },
                     [] { return engine::RotateBy::create(0.5f, -90.0f); },
                     rotation,
                     {-15.0f},
                     {-60.0f}},
        EndStateCase{"FadeTo", [](Node&) {}, [] { return engine::FadeTo::create(0.5f, 55); }, opacity, {155}, {55}},
        EndStateCase{"FadeIn",
                     [](Node& n) { n.setOpacity(0); },
                     [] { return engine::FadeIn::create(0.5f); },
                     opacity,
                     {128},
                     {255}},
        EndStateCase{"FadeOut", [](Node&) {}, [] { return engine::FadeOut::create(0.5f); }, opacity, {128}, {0}},
        EndStateCase{"TintTo",
                     [](Node& n) {
                         n.setColor({0, 0, 0});
                     },
                     [] {
                         // From black, each channel is at half its target after 15 frames, giving
                         // (100, 50, 25).
                         return engine::TintTo::create(0.5f, {200, 100, 50});
                     },
                     color,
                     {100, 50, 25},
                     {200, 100, 50}},
        EndStateCase{"TintByStopsAtTheChannelLimits",
                     [](Node& n) {
                         // Red would reach 260 and green -10, so their ends are held at 255 and 0.
                         // The half-way values show that the blend runs towards the held ends: red
                         // is 252.5, rounded to 253, and green is 5. Holding only the result of
                         // each step would give 255 and 0 there.
                         n.setColor({250, 10, 100});
                     },
                     [] { return engine::TintBy::create(0.5f, 10, -20, 50); },
                     color,
                     {253, 5, 125},
                     {255, 0, 150}},
        EndStateCase{"JumpByLandsBetweenHops",
                     [](Node&) {},
                     [] {
                         // With two hops, half-way is the landing between them, so the height is
                         // back at 0 while x is at 50.
                         return engine::JumpBy::create(0.5f, {100, 0}, 50.0f, 2);
                     },
                     position,
                     {50, 0},
                     {100, 0}},
        EndStateCase{"JumpToIsHighestMidHop",
                     [](Node&) {},
                     [] {
                         // With one hop, half-way is its top: half the rise to 20 plus the full
                         // hop height of 10 makes y = 20. That equals the end height, but for
                         // another reason.
                         return engine::JumpTo::create(0.5f, {100, 20}, 10.0f, 1);
                     },
                     position,
                     {50, 20},
                     {100, 20}},
        EndStateCase{
            "Spin", [](Node&) {}, [] { return engine::Spin::create(0.5f, 0.0f, 720.0f); }, spin, {360.0f}, {720.0f}},
        EndStateCase{"DelayTimeChangesNothing",
                     [](Node& n) { n.setPosition(3, 4); },
                     [] { return engine::DelayTime::create(0.5f); },
                     position,
                     {3, 4},
                     {3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The last frame is the duration times 60, except that a zero duration still takes one frame to
// end.
struct FrameCase {
    float duration;
    int lastFrame;
};

class IntervalActionFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(IntervalActionFrames, EndsOnTheFrameItsDurationIsReached) {
    Node* node = nodeOnStage();
    node->runAction(engine::DelayTime::create(GetParam().duration));
    int frames = 0;
    // The limit turns an action that never ends into a failed check instead of a hang. The longest
    // row needs 600 frames.
    while (node->getNumberOfRunningActions() > 0 && frames < 10000) {
        runFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().lastFrame);
}

// A sixtieth has no exact float value, so the longer rows show whether small errors in the summed
// time move the end by a frame. The test names are built from lastFrame, so two rows must not
// share one.
INSTANTIATE_TEST_SUITE_P(IntervalAction, IntervalActionFrames,
                         ::testing::Values(FrameCase{0.0f, 1}, FrameCase{0.1f, 6}, FrameCase{0.25f, 15},
                                           FrameCase{0.5f, 30}, FrameCase{1.0f, 60}, FrameCase{1.3f, 78},
                                           FrameCase{3.0f, 180}, FrameCase{10.0f, 600}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.lastFrame); });

TEST(IntervalAction, LongFrameEndsAtTheEndState) {
    Node* node = nodeOnStage();
    node->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    // The second argument is the length of the frame. At 2 s it is four times the action, and the
    // move must still stop at its end and not run on to x = 40.
    runFrames(1, 2.0f);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(IntervalAction, CloneStartsFreshOnAnotherNode) {
    Node* first = nodeOnStage();
    Node* second = Node::create();
    first->getParent()->addChild(second);
    auto* move = engine::MoveBy::create(0.5f, {30, 0});
    first->runAction(move);
    runFrames(15);
    // Cloned when the original is half done. After 15 more frames the original is at 30 and the
    // clone at 15, so the clone kept none of the elapsed time.
    second->runAction(move->clone());
    runFrames(15);
    EXPECT_EQ(first->getPosition(), (Vec2{30, 0}));
    EXPECT_NEAR(second->getPosition().x, 15.0f, 1e-3f);
}

} // namespace
