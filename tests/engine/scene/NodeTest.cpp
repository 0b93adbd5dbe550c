/*
 * Checks the scene tree: child order, lookup, transforms, inherited opacity and colour, life
 * cycle, schedules, actions and reference counts. Tests that depend on time start a scene on the
 * stage, add nodes to it and run a fixed number of frames, 60 to the second. Recording nodes write
 * their calls into one shared list, so the order of entering, leaving, cleaning up, drawing and
 * destruction can be compared as a whole. Created nodes belong to the autorelease pool at first,
 * so tests about lifetime drain it to leave the tree as owner, or retain a node they still need.
 */
#include "engine/scene/Node.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AffineTransform;
using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Stage;
using engine::Vec2;
using support::IsNear;
using support::runFrames;

namespace {

// Shared by all recording nodes and kept between tests, so a test that reads it has to clear it
// first.
std::vector<std::string> events;

// A node that writes its life cycle and drawing into `events`.
class RecordingNode : public Node {
public:
    explicit RecordingNode(std::string label) : m_label(std::move(label)) {}
    static RecordingNode* create(const std::string& label) { return engine::createAutoreleased<RecordingNode>(label); }
    void onEnter() override {
        // Written before the base call, which passes the event on to the children, so a parent's
        // line stands ahead of theirs.
        events.push_back("enter " + m_label);
        Node::onEnter();
    }
    void onExit() override {
        events.push_back("exit " + m_label);
        Node::onExit();
    }
    void cleanup() override {
        events.push_back("cleanup " + m_label);
        Node::cleanup();
    }
    void draw(engine::Renderer&, const AffineTransform&) override { events.push_back("draw " + m_label); }
    void update(float) override { events.push_back("update " + m_label); }

protected:
    // The destructor is protected, so a node ends through its reference count, and this line marks
    // the moment the last reference goes.
    ~RecordingNode() override { events.push_back("destroy " + m_label); }

private:
    std::string m_label;
};

// Nodes run their schedules and actions only under a started scene, so tests about time begin
// here.
Scene* startScene() {
    Scene* scene = Scene::create();
    Stage::instance().start(scene);
    return scene;
}

std::vector<int> tagsOf(const Node& node) {
    std::vector<int> tags;
    for (const Node* child : node.getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

struct OrderCase {
    const char* name;
    std::vector<int> zOrders;                  // child i gets tag i
    std::vector<std::pair<int, int>> reorders; // (tag, new z) after adding
    std::vector<int> expectedTags;
};

class NodeChildOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NodeChildOrder, ChildrenSortByLocalZThenArrival) {
    const OrderCase& c = GetParam();
    Node* parent = Node::create();
    for (std::size_t i = 0; i < c.zOrders.size(); ++i) {
        // The tag is the order of arrival, so the expected tags read as a permutation of the
        // children.
        parent->addChild(Node::create(), c.zOrders[i], static_cast<int>(i));
    }
    for (const auto& [tag, z] : c.reorders) {
        parent->getChildByTag(tag)->setLocalZOrder(z);
    }
    EXPECT_EQ(tagsOf(*parent), c.expectedTags);
}

// In MixedZ the children at z 0 are tags 1 and 3 and those at z 1 are tags 0 and 2, which gives 1,
// 3, 0, 2. In NewZCountsAsNewArrival tag 0 is given the z it already has and still moves behind
// its equals.
INSTANTIATE_TEST_SUITE_P(Node, NodeChildOrder,
                         ::testing::Values(OrderCase{"EqualZKeepsArrival", {0, 0, 0}, {}, {0, 1, 2}},
                                           OrderCase{"LowerZFirst", {5, -1, 0}, {}, {1, 2, 0}},
                                           OrderCase{"MixedZ", {1, 0, 1, 0}, {}, {1, 3, 0, 2}},
                                           OrderCase{"NewZCountsAsNewArrival", {0, 0, 0}, {{0, 0}}, {1, 2, 0}},
                                           OrderCase{"RaisedChildGoesLast", {0, 0, 0}, {{1, 3}}, {0, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Node, LooksUpDirectChildrenByTagAndNameAndDescendantsByName) {
    Node* root = Node::create();
    Node* panel = Node::create();
    Node* button = Node::create();
    Node* later = Node::create();
    root->addChild(panel, 0, "Panel_1");
    panel->addChild(button, 0, "Button_next");
    // The name is used twice on purpose, once directly below the root and once deeper, to tell the
    // two lookups apart.
    root->addChild(later, 1, "Button_next");
    // The tag changes after the panel was added, so the lookup must read the current value.
    panel->setTag(7);

    EXPECT_EQ(root->getChildByTag(7), panel);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("Panel_1"), panel);
    EXPECT_EQ(root->getChildByName("Button_next"), later);   // direct children only
    EXPECT_EQ(root->findChildByName("Button_next"), button); // depth first, in drawing order
    EXPECT_EQ(root->findChildByName("missing"), nullptr);
}

// A node's transform: where local points land in the parent.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    // Angles are in degrees. The spin turns the node about its vertical axis, which scales x by
    // the cosine of the angle.
    float scaleX, scaleY, rotation, skewX, skewY, spin;
    std::vector<std::pair<Vec2, Vec2>> localToParent;
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointsIntoTheParent) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setSkewX(c.skewX);
    node->setSkewY(c.skewY);
    node->setSpinAngle(c.spin);
    for (const auto& [local, parent] : c.localToParent) {
        EXPECT_THAT(node->getNodeToParentTransform().apply(local), IsNear(parent))
            << "local point " << local.x << ", " << local.y;
        // Each pair is also mapped back, so a case needs a transform that can be inverted; a spin
        // of 90 would flatten x to nothing.
        EXPECT_THAT(node->getParentToNodeTransform().apply(parent), IsNear(local));
    }
}

// With the anchor of a 100 × 50 node at (50, 25) placed on (10, 20), its corner lands at (10 - 50,
// 20 - 25) = (-40, -5). A spin of 60 halves distances from the anchor, so x = 100, which is 50
// away, lands at 25, and a spin of 180 puts it at -50. In the last case (1, 0) is scaled to (2,
// 0), turned clockwise to (0, -2) and moved to (100, 98).
INSTANTIATE_TEST_SUITE_P(
    Node, NodeTransform,
    ::testing::Values(
        TransformCase{"PositionMovesTheLowerLeftCorner",
                      {10, 20},
                      {0, 0},
                      {100, 50},
                      1,
                      1,
                      0,
                      0,
                      0,
                      0,
                      {{{0, 0}, {10, 20}}, {{100, 50}, {110, 70}}}},
        TransformCase{"AnchorSitsOnThePosition",
                      {10, 20},
                      {0.5f, 0.5f},
                      {100, 50},
                      1,
                      1,
                      0,
                      0,
                      0,
                      0,
                      {{{50, 25}, {10, 20}}, {{0, 0}, {-40, -5}}}},
        TransformCase{"ScaleAboutTheAnchor",
                      {0, 0},
                      {0.5f, 0.5f},
                      {100, 50},
                      2,
                      3,
                      0,
                      0,
                      0,
                      0,
                      {{{50, 25}, {0, 0}}, {{100, 50}, {100, 75}}}},
        TransformCase{"PositiveRotationIsClockwise",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      1,
                      1,
                      90,
                      0,
                      0,
                      0,
                      {{{1, 0}, {0, -1}}, {{0, 1}, {1, 0}}}},
        TransformCase{"RotationAboutTheAnchor",
                      {5, 5},
                      {0.5f, 0.5f},
                      {10, 10},
                      1,
                      1,
                      180,
                      0,
                      0,
                      0,
                      {{{5, 5}, {5, 5}}, {{10, 10}, {0, 0}}}},
        TransformCase{"SkewXTiltsVerticalEdges",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      1,
                      1,
                      0,
                      45,
                      0,
                      0,
                      {{{0, 1}, {1, 1}}, {{1, 0}, {1, 0}}}},
        TransformCase{"SkewYTiltsHorizontalEdges",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      1,
                      1,
                      0,
                      0,
                      45,
                      0,
                      {{{1, 0}, {1, 1}}, {{0, 1}, {0, 1}}}},
        TransformCase{"SpinNarrowsHorizontally",
                      {0, 0},
                      {0.5f, 0},
                      {100, 10},
                      1,
                      1,
                      0,
                      0,
                      0,
                      60,
                      {{{100, 10}, {25, 10}}, {{0, 0}, {-25, 0}}}},
        TransformCase{"HalfSpinMirrors", {0, 0}, {0.5f, 0}, {100, 10}, 1, 1, 0, 0, 0, 180, {{{100, 0}, {-50, 0}}}},
        TransformCase{
            "ScaleThenRotateThenMove", {100, 100}, {0, 0}, {10, 10}, 2, 2, 90, 0, 0, 0, {{{1, 0}, {100, 98}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Node, WorldConversionsFollowTheWholeChain) {
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    parent->setRotation(90.0f);
    child->setPosition(10, 0);
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});

    // The child's anchor is at (10, 0) in the parent: scaled by 2 and turned clockwise, (0, -20) from it.
    EXPECT_THAT(child->convertToWorldSpaceAR({0, 0}), IsNear(Vec2{100, 180}));
    // Local (10, 5) is the middle of the 20 × 10 box and so the anchor itself. The AR variants
    // count from the anchor, the others from the lower left corner.
    EXPECT_THAT(child->convertToWorldSpace({10, 5}), IsNear(Vec2{100, 180}));
    EXPECT_THAT(child->convertToNodeSpace({100, 180}), IsNear(Vec2{10, 5}));
    EXPECT_THAT(child->convertToNodeSpaceAR({100, 180}), IsNear(Vec2{0, 0}));
    // The receiver of concat is applied last: a point goes through the child's transform first and
    // then the parent's. The root stays at its defaults and adds nothing.
    EXPECT_THAT(child->getNodeToWorldTransform(),
                IsNear(parent->getNodeToParentTransform().concat(child->getNodeToParentTransform())));
    EXPECT_THAT(child->getWorldToNodeTransform().concat(child->getNodeToWorldTransform()),
                IsNear(AffineTransform::identity()));
    // The touch holds its place in world coordinates, so it must convert like the plain point
    // above.
    EXPECT_THAT(child->convertTouchToNodeSpace(engine::Touch(0, {100, 180})), IsNear(Vec2{10, 5}));
}

TEST(Node, BoundingBoxIsTheContentBoxInTheParent) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 200);
    // The anchor is the middle, so the corner is at 200 - 50 = 150 and 200 - 25 = 175.
    EXPECT_THAT(node->getBoundingBox(), IsNear(Rect{150, 175, 100, 50}));
    node->setRotation(90.0f);
    // A quarter turn about the middle swaps width and height, which moves the corner to 200 - 25 =
    // 175 and 200 - 50 = 150.
    EXPECT_THAT(node->getBoundingBox(), IsNear(Rect{175, 150, 50, 100}));
    node->setScale(0.5f);
    // Half of the turned 50 × 100 box is 25 × 50, still centred on (200, 200).
    EXPECT_THAT(node->getBoundingBox(), IsNear(Rect{187.5f, 175, 25, 50}));
}

struct CascadeCase {
    const char* name;
    bool cascade;
    uint8_t parentOpacity, childOpacity, expectedOpacity;
    Color3B parentColor, childColor, expectedColor;
};

class NodeCascade : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(NodeCascade, DisplayedValuesMultiplyDownTheTree) {
    const CascadeCase& c = GetParam();
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    // The switches belong to the node that hands its values down, so they are set on the parent
    // and not on the child.
    parent->setCascadeOpacityEnabled(c.cascade);
    parent->setCascadeColorEnabled(c.cascade);
    parent->setOpacity(c.parentOpacity);
    parent->setColor(c.parentColor);
    child->setOpacity(c.childOpacity);
    child->setColor(c.childColor);
    EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
    EXPECT_EQ(child->getDisplayedColor(), c.expectedColor);
    // The inherited value is kept apart from the node's own, which must stay as it was set.
    EXPECT_EQ(child->getOpacity(), c.childOpacity);
}

// In HalvesMultiply the opacity is 128 * 128 / 255 = 64.25, cut to 64. Each colour channel is
// multiplied the same way, so red is 128 * 255 / 255 = 128 and blue is 0.
INSTANTIATE_TEST_SUITE_P(
    Node, NodeCascade,
    ::testing::Values(
        CascadeCase{"OpaqueParentChangesNothing", true, 255, 128, 128, {255, 255, 255}, {10, 20, 30}, {10, 20, 30}},
        CascadeCase{"HalvesMultiply", true, 128, 128, 64, {128, 255, 0}, {255, 128, 255}, {128, 128, 0}},
        CascadeCase{"FadedOutParentHidesChild", true, 0, 255, 0, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}},
        CascadeCase{"CascadeOffKeepsChildOwn", false, 0, 200, 200, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Node, CascadeReachesGrandchildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    // The child shows 128 * 51 / 255 = 25.6, cut to 25, and the grandchild's full opacity leaves
    // that at 25. Rounding would give 26. Cascading is not switched on here, so the test also
    // relies on it being the default.
    parent->setOpacity(51); // 20%
    child->setOpacity(128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 25); // 255 * 128/255 * 51/255, truncated per level
}

TEST(Node, EnterAndExitReachTheWholeSubtreeParentFirst) {
    events.clear();
    Scene* scene = startScene();
    RecordingNode* parent = RecordingNode::create("parent");
    // Neither node is on the stage yet, so this logs nothing; both enter when the parent joins the
    // scene.
    parent->addChild(RecordingNode::create("child"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParent(true);
    EXPECT_FALSE(parent->isRunning());
    // The whole subtree leaves the stage before the first cleanup starts.
    EXPECT_EQ(events, (std::vector<std::string>{"enter parent", "enter child", "exit parent", "exit child",
                                                "cleanup parent", "cleanup child"}));
}

TEST(Node, RemovalWithoutCleanupKeepsActionsForLater) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    runFrames(10);
    // Removal gives up the scene's reference, so the test needs one of its own to bring the node
    // back.
    node->retain();
    node->removeFromParent(false);
    runFrames(10); // not running: the move waits
    // Ten frames are a sixth of a second, and a sixth of 60 is 10. The ten frames off the stage
    // add nothing.
    EXPECT_THAT(node->getPosition(), IsNear(Vec2{10, 0}, 1e-3f));
    scene->addChild(node);
    // The scene holds the node again, so the extra reference can go.
    node->release();
    runFrames(10);
    EXPECT_THAT(node->getPosition(), IsNear(Vec2{20, 0}, 1e-3f));
}

TEST(Node, DestroyedParentReleasesItsChildren) {
    events.clear();
    Node* parent = Node::create();
    RecordingNode* child = RecordingNode::create("child");
    parent->addChild(child);
    // The pool holds the parent's one reference, so draining destroys it, and the child loses its
    // last owner with it. The child was never removed, so there is no cleanup line.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(events, (std::vector<std::string>{"destroy child"}));
}

TEST(Node, RemovedChildIsReleased) {
    events.clear();
    Node* parent = Node::create();
    // The parent has to outlive the drain, which would otherwise destroy it as in the test above.
    parent->retain();
    RecordingNode* child = RecordingNode::create("child");
    parent->addChild(child);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(child->getReferenceCount(), 1);
    // The parent's reference is the last one, so the child is destroyed in this call and its
    // pointer must not be used afterwards. It was never on the stage, so no exit is logged.
    parent->removeChild(child);
    EXPECT_EQ(events, (std::vector<std::string>{"cleanup child", "destroy child"}));
    parent->release();
}

TEST(Node, RemoveAllChildrenExitsAndCleansEach) {
    events.clear();
    Scene* scene = startScene();
    scene->addChild(RecordingNode::create("a"));
    scene->addChild(RecordingNode::create("b"));
    // Drops the enter lines, so the comparison covers the removal alone.
    events.clear();
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Each child leaves and is cleaned up before the next one is touched. No destruction shows,
    // because the pool still holds both.
    EXPECT_EQ(events, (std::vector<std::string>{"exit a", "cleanup a", "exit b", "cleanup b"}));
}

TEST(Node, RemoveByTagOrNameOfAMissingChildIsLogged) {
    Node* parent = Node::create();
    // Captured from here on, so the lines come from the two removals below.
    support::LogCapture log;
    parent->removeChildByTag(3);
    parent->removeChildByName("Image_dot");
    EXPECT_TRUE(log.contains("NODE: child not removed (tag 3): not found"));
    EXPECT_TRUE(log.contains("NODE: child not removed (Image_dot): not found"));
}

TEST(Node, NullChildAndNullActionAreLoggedAndIgnored) {
    Node* parent = Node::create();
    support::LogCapture log;
    parent->addChild(nullptr);
    // The null comes back to the caller, so a chained call on the result would need a check.
    EXPECT_EQ(parent->runAction(nullptr), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // One line for each of the two refused calls, and no more.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Node, RemovingItselfInsideAScheduleIsSafe) {
    events.clear();
    Scene* scene = startScene();
    RecordingNode* node = RecordingNode::create("self");
    scene->addChild(node);
    // Now the scene alone holds the node. With the pool's reference still there, the node would
    // outlive the callback anyway and the test would show nothing.
    engine::AutoreleasePool::instance().drain();
    // A delay of 0 fires in the next frame. The callback uses the node after its removal, so
    // something other than the scene must hold it until the callback returns.
    node->scheduleOnce(
        [node](float) {
            node->removeFromParent();
            node->setTag(1); // still alive until the callback returns
            events.push_back("after removal");
        },
        0.0f, "leave");
    events.clear();
    runFrames(1);
    // The destruction comes after the callback's last line, but still within the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"exit self", "cleanup self", "after removal", "destroy self"}));
}

TEST(Node, RemovingItselfInsideAnActionIsSafe) {
    events.clear();
    Scene* scene = startScene();
    RecordingNode* node = RecordingNode::create("self");
    scene->addChild(node);
    engine::AutoreleasePool::instance().drain();
    // The delay of 0.1 seconds is over after about six of the ten frames. The last step would
    // follow at once, but removal cleans up the node and ends its running sequence.
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::RemoveSelf::create(),
         engine::CallFunc::create([] { events.push_back("never: the sequence stopped with its node"); })}));
    events.clear();
    runFrames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"exit self", "cleanup self", "destroy self"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Node, RemovingASiblingInsideACallbackIsSafe) {
    Scene* scene = startScene();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    engine::AutoreleasePool::instance().drain();
    int secondRuns = 0;
    // Both schedules are due in the same frame. The first removes the second's node, so the
    // second's pending call must be dropped even though the frame has already begun.
    first->scheduleOnce([scene, second](float) { scene->removeChild(second); }, 0.0f, "remove");
    second->schedule([&](float) { ++secondRuns; }, "tick");
    runFrames(2);
    // A single call would mean that a removed node was still being served.
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST(Node, ActionsByTag) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    engine::Action* move = engine::MoveBy::create(1.0f, {1, 0});
    move->setTag(1000);
    node->runAction(move);
    // The second action carries no tag, so it must survive the stop by tag and leave a count of
    // one.
    node->runAction(engine::DelayTime::create(1.0f));
    EXPECT_EQ(node->getActionByTag(1000), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(1000);
    EXPECT_EQ(node->getActionByTag(1000), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Node, ScheduleByKeyRunsOnlyWhileTheNodeRuns) {
    Scene* scene = startScene();
    Node* node = Node::create();
    // The node has no parent while the first frames run, so the test holds it itself.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "goHome", 0.5f);
    EXPECT_TRUE(node->isScheduled("goHome"));
    runFrames(60);
    // The second spent off the stage must not be saved up either, or the count below would be
    // higher than 2.
    EXPECT_EQ(ticks, 0); // not on the stage yet
    scene->addChild(node);
    node->release();
    runFrames(60);
    // Sixty frames are one second, which holds two intervals of 0.5.
    EXPECT_EQ(ticks, 2);
    node->unschedule("goHome");
    runFrames(60);
    EXPECT_EQ(ticks, 2);
}

TEST(Node, ScheduleOnceFiresOnceAfterItsDelay) {
    Scene* scene = startScene();
    int ticks = 0;
    scene->scheduleOnce([&](float) { ++ticks; }, 3.0f, "updateComplete");
    // Three seconds are 180 frames, so this stops one frame short of the mark.
    runFrames(179);
    EXPECT_EQ(ticks, 0);
    // This runs well past the mark, so a schedule that kept firing would be counted more than
    // once.
    runFrames(100);
    EXPECT_EQ(ticks, 1);
    // The key is free again once the call has been made.
    EXPECT_FALSE(scene->isScheduled("updateComplete"));
}

TEST(Node, ScheduleUpdateCallsUpdateEveryFrameByPriority) {
    events.clear();
    Scene* scene = startScene();
    RecordingNode* late = RecordingNode::create("late");
    RecordingNode* early = RecordingNode::create("early");
    scene->addChild(late);
    scene->addChild(early);
    // The priorities run against the order of adding, so arrival order would give the wrong
    // result. Lower numbers go first.
    late->scheduleUpdate(1);
    early->scheduleUpdate(-1);
    events.clear();
    runFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"update early", "update late", "update early", "update late"}));
    early->unscheduleUpdate();
    events.clear();
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"update late"}));
}

TEST(Node, PauseFreezesOwnSchedulesAndActionsButNotChildren) {
    Scene* scene = startScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    int parentTicks = 0;
    int childTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    parent->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    parent->pause();
    // A schedule added during the pause must wait as well, not just those that were there when it
    // began.
    parent->schedule([&](float) { ++parentTicks; }, "added while paused");
    runFrames(30);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_EQ(parentTicks, 0);
    // The child is on the stage and was not paused itself, so it ticks in all 30 frames.
    EXPECT_EQ(childTicks, 30);
    EXPECT_THAT(parent->getPosition(), IsNear(Vec2{0, 0}));

    parent->retain();
    parent->removeFromParent(false); // leaving and re-entering keeps it paused
    scene->addChild(parent);
    parent->release();
    runFrames(1);
    // Entering the stage again is not the same as resuming, so the pause has to last through it.
    EXPECT_EQ(parentTicks, 0);

    parent->resume();
    runFrames(30);
    // Two schedules over 30 frames make 60 ticks.
    EXPECT_EQ(parentTicks, 60);
    // The move starts from its beginning: half a second of 60 per second is 30, with nothing made
    // up for the paused time.
    EXPECT_THAT(parent->getPosition(), IsNear(Vec2{30, 0}, 1e-3f));
}

TEST(Node, CleanupEndsSchedulesAndActions) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([](float) {}, "tick");
    node->runAction(engine::MoveBy::create(1.0f, {1, 0}));
    // Removal drops the scene's reference, and the node is still asked about its schedules and
    // actions afterwards.
    node->retain();
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST(Node, UserObjectIsRetainedUntilReplaced) {
    Node* node = Node::create();
    node->setUserObject(engine::IntegerBox::create(42));
    node->setUserInt(-3);
    engine::AutoreleasePool::instance().drain(); // the node is gone, and its object with it
    Node* other = Node::create();
    other->retain();
    other->setUserObject(engine::IntegerBox::create(7));
    // This takes the pool's reference to the new object away, so from here on the node's own
    // reference keeps it alive.
    engine::AutoreleasePool::instance().drain();
    ASSERT_NE(other->getUserObject(), nullptr);
    // The cast is unchecked, so whoever reads a user object has to know the type that was stored.
    EXPECT_EQ(static_cast<engine::IntegerBox*>(other->getUserObject())->getValue(), 7);
    EXPECT_EQ(other->getUserInt(), 0);
    // Setting null gives up the node's reference to the object.
    other->setUserObject(nullptr);
    other->release();
}

TEST(Node, KnowsItsScene) {
    Scene* scene = startScene();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    scene->addChild(child);
    child->addChild(grandchild);
    EXPECT_EQ(grandchild->getScene(), scene);
    // Without a scene at the top of the chain the answer is null.
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

TEST(Node, VisitDrawsNegativeZBeforeItselfAndSkipsHiddenSubtrees) {
    events.clear();
    RecordingNode* root = RecordingNode::create("root");
    RecordingNode* front = RecordingNode::create("front");
    RecordingNode* back = RecordingNode::create("back");
    RecordingNode* hidden = RecordingNode::create("hidden");
    // The order of adding differs from the drawing order, so z alone decides: the child at -1
    // comes before the root itself, the one at 1 after it.
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    hidden->addChild(RecordingNode::create("under hidden"));
    // The child below is visible itself, so it stays undrawn only if the walk skips the whole
    // subtree.
    hidden->setVisible(false);
    events.clear();
    // visit only passes the renderer on; nothing here draws for real.
    alignas(16) unsigned char noRenderer[16];
    root->visit(*reinterpret_cast<engine::Renderer*>(noRenderer), AffineTransform::identity());
    EXPECT_EQ(events, (std::vector<std::string>{"draw back", "draw root", "draw front"}));
}

TEST(NodeDeathTest, ChildWithAParentCannotBeAddedAgain) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // The statement runs in a process of its own, which must end with this text in its error
    // output. The trees in this process stay as they are.
    EXPECT_DEATH(second->addChild(child), "already has a parent");
}

TEST(NodeDeathTest, NodeCannotBeItsOwnChild) {
    Node* node = Node::create();
    // Adding a node to itself would close a loop in the tree, and a walk down the children would
    // not end.
    EXPECT_DEATH(node->addChild(node), "its own child");
}

TEST(NodeDeathTest, RunningActionCannotRunTwice) {
    Scene* scene = startScene();
    engine::Action* move = engine::MoveBy::create(1.0f, {1, 0});
    // The first run is allowed. An action keeps the progress of one run, so the second start of
    // the same object must stop the program.
    scene->runAction(move);
    EXPECT_DEATH(scene->runAction(move), "already running");
}

} // namespace
