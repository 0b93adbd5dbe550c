/*
 * Checks who receives touches, keys and named events from the stage's dispatcher, and in what
 * order. The usual path is to start a scene, add nodes, register listeners that append to a local
 * vector, dispatch, and compare that vector with the expected calls. Fixed-priority listeners come
 * before node listeners, and node listeners follow the drawing order from front to back. A touch
 * is offered to listeners when it begins; those that claim it get its later phases. Several tests
 * change listeners or nodes between or during dispatches, where the order of the steps is the
 * point of the test.
 */
#include "engine/core/EventDispatcher.h"

#include "engine/core/CustomEventListener.h"
#include "engine/core/Stage.h"
#include "engine/core/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::EventDispatcher;
using engine::Node;
using engine::Scene;
using engine::Stage;
using engine::Touch;
using engine::TouchListener;
using engine::TouchPhase;
using engine::Vec2;

namespace {

EventDispatcher& dispatcher() {
    return Stage::instance().getEventDispatcher();
}

// A listener tied to a node hears events only while that node is running, so the scene has to be
// started before anything is dispatched.
Scene* startScene() {
    Scene* scene = Scene::create();
    Stage::instance().start(scene);
    return scene;
}

// A listener that writes "<label> <phase>" for every event it gets and claims touches when told to.
TouchListener* recorder(std::vector<std::string>& calls, const std::string& label, bool claim = true,
                        bool swallow = false) {
    auto* listener = TouchListener::create();
    // The label is captured by value because the caller's string is often a temporary. The vector
    // is captured by reference and must outlive the last dispatch to the listener.
    listener->onBegan = [&calls, label, claim](const Touch&) {
        calls.push_back(label + " began");
        return claim;
    };
    listener->onMoved = [&calls, label](const Touch&) { calls.push_back(label + " moved"); };
    listener->onEnded = [&calls, label](const Touch&) { calls.push_back(label + " ended"); };
    listener->onCancelled = [&calls, label](const Touch&) { calls.push_back(label + " cancelled"); };
    listener->setSwallowTouches(swallow);
    return listener;
}

struct NodeSpec {
    const char* name;
    // The tree is built in one pass over the table, so a parent must already have been created
    // when its child is reached.
    int parent; // index of an earlier entry, or -1 for the scene
    int z;
};

struct OrderCase {
    const char* name;
    std::vector<NodeSpec> nodes;                    // every node gets a listener
    std::vector<std::pair<const char*, int>> fixed; // fixed-priority listeners
    std::vector<std::string> expected;
};

class EventDispatcherOrder : public ::testing::TestWithParam<OrderCase> {};

// Trace of "LocalZStaysInsideItsSubtree": "aChild" has z 50, but that counts only among the
// children of "a". At scene level "b" with z 1 beats "a" with z 0, so the order is b, aChild, a.
TEST_P(EventDispatcherOrder, TouchBeganReachesListenersFrontMostFirst) {
    const OrderCase& c = GetParam();
    Scene* scene = startScene();
    std::vector<Node*> nodes;
    std::vector<std::string> calls;
    for (const NodeSpec& wanted : c.nodes) {
        Node* node = Node::create();
        (wanted.parent < 0 ? scene : nodes[wanted.parent])->addChild(node, wanted.z);
        nodes.push_back(node);
        // These recorders neither claim nor swallow, so the touch passes through the whole list
        // and shows the full order.
        dispatcher().addListenerForNode(recorder(calls, wanted.name, false), node);
    }
    // Registered after the node listeners yet called before them: priorities -3 and 5 come first,
    // lowest first, and even a node with z 100 has to wait.
    for (const auto& [name, priority] : c.fixed) {
        dispatcher().addListenerWithPriority(recorder(calls, name, false), priority);
    }
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {1.0f, 1.0f});
    std::vector<std::string> expected;
    for (const std::string& name : c.expected) {
        expected.push_back(name + " began");
    }
    EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EventDispatcher, EventDispatcherOrder,
    ::testing::Values(OrderCase{"LaterSiblingIsInFront", {{"a", -1, 0}, {"b", -1, 0}}, {}, {"b", "a"}},
                      OrderCase{"HigherZIsInFront", {{"a", -1, 1}, {"b", -1, 0}}, {}, {"a", "b"}},
                      OrderCase{"NegativeZChildIsBehindItsParent",
                                {{"parent", -1, 0}, {"behind", 0, -1}, {"front", 0, 0}},
                                {},
                                {"front", "parent", "behind"}},
                      OrderCase{"LocalZStaysInsideItsSubtree",
                                {{"a", -1, 0}, {"aChild", 0, 50}, {"b", -1, 1}},
                                {},
                                {"b", "aChild", "a"}},
                      OrderCase{"FixedPrioritiesComeFirstLowestFirst",
                                {{"node", -1, 100}},
                                {{"late", 5}, {"early", -3}},
                                {"early", "late", "node"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventDispatcher, SwallowingClaimerHidesTheTouchFromListenersBehind) {
    Scene* scene = startScene();
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back);
    scene->addChild(front);
    std::vector<std::string> calls;
    dispatcher().addListenerForNode(recorder(calls, "back"), back);
    // Claims and swallows. The touch stops here, so "back" does not even see it begin, although it
    // would have claimed it.
    dispatcher().addListenerForNode(recorder(calls, "front", true, true), front);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"front began"}));
}

TEST(EventDispatcher, MovesAndEndsGoOnlyToClaimers) {
    Scene* scene = startScene();
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back);
    scene->addChild(front);
    std::vector<std::string> calls;
    dispatcher().addListenerForNode(recorder(calls, "back", true), back);
    // Refuses the touch without swallowing it: "front" is asked first, "back" is still asked after
    // it, and only "back" gets the move and the end.
    dispatcher().addListenerForNode(recorder(calls, "front", false), front);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {});
    dispatcher().dispatchTouch(TouchPhase::Moved, 0, {});
    dispatcher().dispatchTouch(TouchPhase::Ended, 0, {});
    dispatcher().dispatchTouch(TouchPhase::Moved, 0, {}); // after the end: nobody
    EXPECT_EQ(calls, (std::vector<std::string>{"front began", "back began", "back moved", "back ended"}));
}

TEST(EventDispatcher, SimultaneousTouchesAreTrackedById) {
    Scene* scene = startScene();
    std::vector<std::string> calls;
    auto claimLeft = [&](const std::string& label, bool left) {
        TouchListener* listener = recorder(calls, label);
        // Replaces the recorder's own handler so that the answer depends on the position; the
        // handlers for the later phases stay as recorder made them.
        listener->onBegan = [&calls, label, left](const Touch& touch) {
            // True when the touch lies on this listener's side of x = 100: x 10 suits the one with
            // left set to true, x 300 the one with false.
            bool mine = (touch.getLocation().x < 100.0f) == left;
            if (mine) {
                calls.push_back(label + " began " + std::to_string(touch.getId()));
            }
            return mine;
        };
        dispatcher().addListenerForNode(listener, scene);
    };
    claimLeft("left", true);
    claimLeft("right", false);
    dispatcher().dispatchTouch(TouchPhase::Began, 1, {10.0f, 0.0f});
    dispatcher().dispatchTouch(TouchPhase::Began, 2, {300.0f, 0.0f});
    dispatcher().dispatchTouch(TouchPhase::Moved, 2, {310.0f, 0.0f});
    dispatcher().dispatchTouch(TouchPhase::Ended, 1, {10.0f, 0.0f});
    // The empty position lies on the left side, yet "right" gets the call: after the beginning,
    // the touch id decides and not the place.
    dispatcher().dispatchTouch(TouchPhase::Cancelled, 2, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"left began 1", "right began 2", "right moved", "left ended",
                                               "right cancelled"}));
}

TEST(EventDispatcher, TouchKeepsItsStartPreviousAndCurrentLocation) {
    Scene* scene = startScene();
    std::vector<Touch> seen;
    auto* listener = TouchListener::create();
    listener->onBegan = [&](const Touch& t) {
        // Stores a copy, so the earlier entries keep their values when the touch moves on.
        seen.push_back(t);
        return true;
    };
    listener->onMoved = [&](const Touch& t) { seen.push_back(t); };
    dispatcher().addListenerForNode(listener, scene);
    dispatcher().dispatchTouch(TouchPhase::Began, 3, {10.0f, 20.0f});
    dispatcher().dispatchTouch(TouchPhase::Moved, 3, {15.0f, 22.0f});
    dispatcher().dispatchTouch(TouchPhase::Moved, 3, {25.0f, 30.0f});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].getStartLocation(), (Vec2{10.0f, 20.0f}));
    EXPECT_EQ(seen[2].getPreviousLocation(), (Vec2{15.0f, 22.0f}));
    EXPECT_EQ(seen[2].getLocation(), (Vec2{25.0f, 30.0f}));
    // The delta runs from the previous position, not from the start: (25 - 15, 30 - 22) = (10, 8).
    EXPECT_EQ(seen[2].getDelta(), (Vec2{10.0f, 8.0f}));
}

// Why a node listener can be cut off from events.
struct SilenceCase {
    const char* name;
    // Receives the whole chain from scene to listener, so that a case can break it at whichever
    // link it wants.
    std::function<void(Scene& scene, Node& parent, Node& node, TouchListener& listener)> silence;
};

class EventDispatcherSilence : public ::testing::TestWithParam<SilenceCase> {};

TEST_P(EventDispatcherSilence, ListenerGetsNothing) {
    Scene* scene = startScene();
    Node* parent = Node::create();
    Node* node = Node::create();
    scene->addChild(parent);
    parent->addChild(node);
    std::vector<std::string> calls;
    TouchListener* listener = recorder(calls, "node");
    dispatcher().addListenerForNode(listener, node);
    // Runs after the registration and before the dispatch, so the listener was fully set up and
    // only this step can have cut it off.
    GetParam().silence(*scene, *parent, *node, *listener);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {});
    dispatcher().dispatchKey(engine::KeyCode::Back, engine::KeyPhase::Released);
    EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EventDispatcher, EventDispatcherSilence,
    ::testing::Values(
        SilenceCase{"NodeInvisible", [](Scene&, Node&, Node& n, TouchListener&) { n.setVisible(false); }},
        SilenceCase{"AncestorInvisible", [](Scene&, Node& p, Node&, TouchListener&) { p.setVisible(false); }},
        SilenceCase{"NodeNotRunning",
                    [](Scene&, Node& p, Node& n, TouchListener&) {
                        // The extra reference keeps the node alive through its removal. The false
                        // below skips the cleanup, which is a separate case, so here the node
                        // merely stops running.
                        n.retain();
                        p.removeChild(&n, false);
                        // Gives the extra reference back later through the pool, so the node still
                        // exists when the touch is dispatched.
                        n.autorelease();
                    }},
        SilenceCase{"SceneCoveredByAPushedScene",
                    [](Scene&, Node&, Node&, TouchListener&) {
                        Stage::instance().push(Scene::create());
                        // Lets one frame pass so that the pushed scene takes over before the touch
                        // comes.
                        support::runFrames(1);
                    }},
        SilenceCase{"ListenerDisabled", [](Scene&, Node&, Node&, TouchListener& l) { l.setEnabled(false); }},
        SilenceCase{"NodeSubtreeDisabled",
                    [](Scene&, Node& p, Node&, TouchListener&) { dispatcher().setListenersEnabled(&p, false, true); }},
        SilenceCase{"NodeCleanedUp", [](Scene&, Node& p, Node&, TouchListener&) { p.cleanup(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventDispatcher, ClaimerHiddenAfterBeganGetsNoMoreEvents) {
    Scene* scene = startScene();
    std::vector<std::string> calls;
    dispatcher().addListenerForNode(recorder(calls, "button"), scene);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {});
    // Claiming a touch does not guarantee its end: a hidden claimer gets neither an end nor a
    // cancel, so it must not count on either to reset its state.
    scene->setVisible(false);
    dispatcher().dispatchTouch(TouchPhase::Ended, 0, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"button began"}));
}

TEST(EventDispatcher, ListenerAddedDuringADispatchSeesOnlyLaterEvents) {
    Scene* scene = startScene();
    std::vector<std::string> calls;
    TouchListener* adder = recorder(calls, "adder", false);
    adder->onBegan = [&](const Touch&) {
        calls.push_back("adder began");
        // Only the first call adds a listener. By the second touch the vector already holds three
        // entries when this line is reached, so nothing more is registered.
        if (calls.size() == 1) {
            dispatcher().addListenerWithPriority(recorder(calls, "added", false), 100);
        }
        return false;
    };
    dispatcher().addListenerForNode(adder, scene);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {});
    dispatcher().dispatchTouch(TouchPhase::Began, 1, {});
    // The first touch reaches "adder" alone, although the new listener was registered while it was
    // under way. On the second touch "added" comes first, as its fixed priority places it before
    // node listeners.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder began", "added began", "adder began"}));
}

TEST(EventDispatcher, ListenerRemovedDuringADispatchIsNotCalled) {
    Scene* scene = startScene();
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back);
    scene->addChild(front);
    std::vector<std::string> calls;
    // Both listeners are made before either is registered, because the front one's handler refers
    // to the two of them.
    TouchListener* backListener = recorder(calls, "back", false);
    TouchListener* frontListener = recorder(calls, "front", false);
    frontListener->onBegan = [&](const Touch&) {
        calls.push_back("front began");
        // The back listener was due next in this same dispatch, so the dispatcher must notice the
        // removal before it calls on.
        dispatcher().removeListener(backListener);
        dispatcher().removeListener(frontListener); // itself, while it runs
        return false;
    };
    dispatcher().addListenerForNode(backListener, back);
    dispatcher().addListenerForNode(frontListener, front);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"front began"}));
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST(EventDispatcher, ClaimerDestroyedMidTouchIsSkipped) {
    Scene* scene = startScene();
    Node* button = Node::create();
    scene->addChild(button);
    std::vector<std::string> calls;
    // The node's listener claims touch 0, so the dispatcher still has a claimer on record when the
    // button goes away.
    dispatcher().addListenerForNode(recorder(calls, "button"), button);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {});
    button->removeFromParent();
    Stage::instance().runFrame(support::FrameStep); // drains the pool: the button is destroyed
    // The touch is still active but its claimer is gone. Both calls must pass over it without
    // using the destroyed listener.
    dispatcher().dispatchTouch(TouchPhase::Moved, 0, {});
    dispatcher().dispatchTouch(TouchPhase::Ended, 0, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"button began"}));
}

TEST(EventDispatcher, KeysReachEveryListenerFrontMostFirst) {
    Scene* scene = startScene();
    std::vector<std::string> calls;
    // The label is copied into both handlers because the reference parameter ends with this call,
    // long before a key is sent.
    auto addKeys = [&](Node* node, const std::string& label) {
        auto* listener = engine::KeyListener::create();
        listener->onPressed = [&calls, label](engine::KeyCode) { calls.push_back(label + " pressed"); };
        listener->onReleased = [&calls, label](engine::KeyCode key) {
            calls.push_back(label + (key == engine::KeyCode::Back ? " back" : " other"));
        };
        dispatcher().addListenerForNode(listener, node);
    };
    Node* form = Node::create();
    Node* box = Node::create();
    scene->addChild(form);
    // With z 200 the box lies in front of the form and hears the key first, but keys are not
    // claimed, so the form hears them as well.
    scene->addChild(box, 200);
    addKeys(form, "form");
    addKeys(box, "box");
    dispatcher().dispatchKey(engine::KeyCode::Back, engine::KeyPhase::Pressed);
    dispatcher().dispatchKey(engine::KeyCode::Back, engine::KeyPhase::Released);
    EXPECT_EQ(calls, (std::vector<std::string>{"box pressed", "form pressed", "box back", "form back"}));
}

TEST(EventDispatcher, CustomEventsGoByName) {
    Scene* scene = startScene();
    int received = 0;
    auto* listener = engine::CustomEventListener::create(
        "coins", [&](engine::RefCounted* object) { received += static_cast<engine::IntegerBox*>(object)->getValue(); });
    dispatcher().addListenerForNode(listener, scene);
    // The handler casts the object to IntegerBox without a check, so sender and listener must
    // agree on the type that goes with a name.
    dispatcher().dispatchCustomEvent("coins", engine::IntegerBox::create(5));
    // If the name were ignored, this event would raise the sum from 5 to 105.
    dispatcher().dispatchCustomEvent("other", engine::IntegerBox::create(100));
    EXPECT_EQ(received, 5);
}

TEST(EventDispatcher, NullListenerOrNodeIsLogged) {
    support::LogCapture log;
    // A missing node and a missing listener are both turned away: one log line for each call, and
    // the listener count stays at zero.
    dispatcher().addListenerForNode(TouchListener::create(), nullptr);
    dispatcher().addListenerWithPriority(nullptr, 0);
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(EventDispatcher, StageDeliversQueuedTouchesInDesignPoints) {
    Scene* scene = startScene();
    std::vector<Vec2> seen;
    auto* listener = TouchListener::create();
    listener->onBegan = [&](const Touch& touch) {
        seen.push_back(touch.getLocation());
        return true;
    };
    listener->onEnded = [&](const Touch& touch) { seen.push_back(touch.getLocation()); };
    dispatcher().addListenerForNode(listener, scene);
    Stage::instance().queueTouch(TouchPhase::Began, 0, {320.0f, 900.0f});
    Stage::instance().queueTouch(TouchPhase::Ended, 0, {321.0f, 899.0f});
    // Queueing must not call listeners at once; the touches wait until the stage runs a frame.
    EXPECT_TRUE(seen.empty());
    // One frame delivers both touches in the order they were queued, with their positions
    // unchanged.
    support::runFrames(1);
    EXPECT_EQ(seen, (std::vector<Vec2>{{320.0f, 900.0f}, {321.0f, 899.0f}}));
}

TEST(EventDispatcherDeathTest, ListenerCannotBeRegisteredTwice) {
    auto* listener = TouchListener::create();
    dispatcher().addListenerWithPriority(listener, 0);
    // The second call has to abort even though its priority differs. It runs in a child process,
    // so the test itself survives; the text is matched against what the dying process writes to
    // stderr.
    EXPECT_DEATH(dispatcher().addListenerWithPriority(listener, 1), "already registered");
}

} // namespace
