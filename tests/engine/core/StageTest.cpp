/*
 * Runs the shared Stage frame by frame and checks in which order tasks, touches, timers, scene
 * changes, drawing and releases happen. Recording objects add lines to a common list from their
 * hooks and destructors, so a test can compare a whole sequence at once. The first start takes
 * effect immediately, while replace, push and pop wait for the next frame. Where the moment of
 * destruction matters, the autorelease pool is drained beforehand, because a reference left in it
 * would keep a scene alive longer.
 */
#include "engine/core/Stage.h"

#include "engine/actions/MoveBy.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchListener.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Scene;
using engine::Stage;
using support::runFrames;

namespace {

// Outlives the single test, so each test that compares it clears it after its setup.
std::vector<std::string> events;

// A scene that writes its life cycle into `events`.
class RecordingScene : public Scene {
public:
    explicit RecordingScene(std::string label) : m_label(std::move(label)) {}
    static RecordingScene* create(const std::string& label) {
        return engine::createAutoreleased<RecordingScene>(label);
    }
    // The base hook runs before the line here and after the line in onExit, so both lines are
    // written between the two base calls.
    void onEnter() override {
        Scene::onEnter();
        events.push_back("enter " + m_label);
    }
    void onExit() override {
        events.push_back("exit " + m_label);
        Scene::onExit();
    }
    const std::string& label() const { return m_label; }

protected:
    // Protected because the object is reference counted: it goes when its last reference is
    // released, not through a delete from outside.
    ~RecordingScene() override { events.push_back("destroy " + m_label); }

private:
    std::string m_label;
};

// Shows when the autorelease pool lets go: nothing else retains a probe, so draining the pool
// destroys it and writes "release".
class Probe : public engine::RefCounted {
protected:
    ~Probe() override { events.push_back("release"); }
};

// The work is registered in another order than the expected one, so the sequence can only come
// from the frame itself.
TEST(Stage, FrameRunsTasksInputSchedulerSceneChangeDrawThenReleases) {
    events.clear();
    Stage& stage = Stage::instance();
    auto* first = RecordingScene::create("first");
    stage.start(first);
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [](const engine::Touch&) {
        events.push_back("input");
        return false;
    };
    stage.getEventDispatcher().addListenerForNode(listener, first);
    first->scheduleOnce(
        [&](float) {
            events.push_back("scheduler");
            stage.replace(RecordingScene::create("second"));
        },
        0.0f, "change");
    // The cast holds because this test gives the stage nothing but RecordingScenes.
    stage.setFrameDrawer([](Scene& scene) { events.push_back("draw " + static_cast<RecordingScene&>(scene).label()); });
    engine::postToMainThread([] { events.push_back("task"); });
    stage.queueTouch(engine::TouchPhase::Began, 0, {10.0f, 10.0f});
    engine::AutoreleasePool::instance().drain(); // from here on the stage alone keeps the first scene
    // Created after the drain, so it is still in the pool when the frame starts and marks the
    // frame's own release step.
    engine::createAutoreleased<Probe>();
    events.clear();

    stage.runFrame(support::FrameStep);
    // Taken out so that it cannot meet the plain scenes of other tests, for which its cast would
    // be wrong.
    stage.setFrameDrawer({});

    // The new scene enters before the old one exits, and the old one is already destroyed when
    // drawing starts.
    EXPECT_EQ(events, (std::vector<std::string>{"task", "input", "scheduler", "enter second", "exit first",
                                                "destroy first", "draw second", "release"}));
}

TEST(Stage, HandlerThatReplacesItsOwnSceneFinishesBeforeTheSceneGoes) {
    events.clear();
    Stage& stage = Stage::instance();
    auto* home = RecordingScene::create("home");
    stage.start(home);
    auto* button = engine::Node::create();
    home->addChild(button);
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [&stage, button](const engine::Touch&) {
        stage.replace(RecordingScene::create("hub"));
        button->setScale(0.9f); // still alive: the change waits for the frame's safe point
        events.push_back("handler done");
        return true;
    };
    stage.getEventDispatcher().addListenerForNode(listener, button);
    stage.queueTouch(engine::TouchPhase::Began, 0, {5.0f, 5.0f});
    events.clear();
    runFrames(1);
    // The pool was not drained before this frame, so "home" may last until the frame's end, but no
    // longer.
    EXPECT_EQ(events, (std::vector<std::string>{"handler done", "enter hub", "exit home", "destroy home"}));
    // The button claimed this touch and was then destroyed with its scene, so the end of the touch
    // must find no listener without causing harm.
    stage.queueTouch(engine::TouchPhase::Ended, 0, {5.0f, 5.0f});
    runFrames(1); // the claimer is gone with its scene
}

TEST(Stage, PushKeepsTheSceneBelowAliveAndPopReturnsToIt) {
    events.clear();
    Stage& stage = Stage::instance();
    auto* below = RecordingScene::create("below");
    stage.start(below);
    stage.push(RecordingScene::create("top"));
    runFrames(1);
    EXPECT_EQ(stage.getSceneCount(), 2u);
    // The scene below has left the running state but stays on the stack, which keeps the pointer
    // valid for the checks after the pop.
    EXPECT_FALSE(below->isRunning());
    stage.pop();
    events.clear();
    runFrames(1);
    EXPECT_EQ(stage.getRunningScene(), below);
    EXPECT_TRUE(below->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"enter below", "exit top", "destroy top"}));
}

TEST(Stage, PopOfTheOnlySceneIsLoggedAndIgnored) {
    Stage& stage = Stage::instance();
    auto* only = Scene::create();
    stage.start(only);
    support::LogCapture log;
    stage.pop();
    runFrames(1);
    EXPECT_EQ(stage.getRunningScene(), only);
    EXPECT_TRUE(log.contains("STAGE: pop ignored"));
}

TEST(Stage, StartWhileRunningActsAsReplace) {
    Stage& stage = Stage::instance();
    stage.start(Scene::create());
    auto* second = Scene::create();
    stage.start(second);
    runFrames(1);
    EXPECT_EQ(stage.getRunningScene(), second);
    // A push would have left two scenes here.
    EXPECT_EQ(stage.getSceneCount(), 1u);
}

TEST(Stage, NullScenesAreLoggedAndIgnored) {
    Stage& stage = Stage::instance();
    support::LogCapture log;
    stage.start(nullptr);
    stage.replace(nullptr);
    stage.push(nullptr);
    runFrames(1);
    EXPECT_EQ(stage.getRunningScene(), nullptr);
    // One line for each of the three calls; the frame without a scene adds none.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(Stage, PausedFramesRunTasksAndInputButNotTime) {
    Stage& stage = Stage::instance();
    auto* scene = Scene::create();
    stage.start(scene);
    auto* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, {60.0f, 0.0f}));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    int touches = 0;
    auto* listener = engine::TouchListener::create();
    // Counts the touch and returns true in one expression, so the listener claims it.
    listener->onBegan = [&](const engine::Touch&) { return ++touches > 0; };
    stage.getEventDispatcher().addListenerWithPriority(listener, 0);
    int tasks = 0;

    stage.pause();
    engine::postToMainThread([&] { ++tasks; });
    stage.queueTouch(engine::TouchPhase::Began, 1, {});
    // Over ten paused frames the queued task and touch are handled once each, while the timer and
    // the action do not advance.
    runFrames(10);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_THAT(node->getPosition(), support::IsNear(engine::Vec2{0.0f, 0.0f}));

    stage.resume();
    runFrames(30);
    // Thirty frames are half of the one-second move, so the node stands at 60 * 0.5 = 30. Had the
    // ten paused frames counted, it would be further on.
    EXPECT_EQ(ticks, 30);
    EXPECT_THAT(node->getPosition(), support::IsNear(engine::Vec2{30.0f, 0.0f}, 1e-3f));
}

TEST(Stage, CountsFramesUntilReset) {
    Stage& stage = Stage::instance();
    // The expected 3 needs a stage that starts at frame 0, with nothing carried over from an
    // earlier test.
    runFrames(3);
    EXPECT_EQ(stage.getFrameCount(), 3u);
    stage.reset();
    EXPECT_EQ(stage.getFrameCount(), 0u);
}

TEST(Stage, ResetEndsScenesAndDropsEverythingQueued) {
    events.clear();
    Stage& stage = Stage::instance();
    auto* scene = RecordingScene::create("running");
    stage.start(scene);
    // No frame runs before the reset, so this scene is still waiting: it is destroyed without ever
    // entering or exiting.
    stage.push(RecordingScene::create("pending"));
    int fired = 0;
    stage.getScheduler().schedule([&](float) { ++fired; }, &fired, 0.0f, engine::Scheduler::RepeatForever, 0.0f, false,
                                  "tick");
    engine::postToMainThread([&] { ++fired; });
    // Drops the pool's references to both scenes, so the reset can destroy them at once. The probe
    // added next must be released as well.
    engine::AutoreleasePool::instance().drain();
    engine::createAutoreleased<Probe>();
    events.clear();

    stage.reset();
    // Had the timer or the task survived the reset, these frames would run it and `fired` would
    // not stay 0.
    runFrames(2);

    EXPECT_EQ(events, (std::vector<std::string>{"destroy pending", "exit running", "destroy running", "release"}));
    EXPECT_EQ(stage.getRunningScene(), nullptr);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

TEST(Stage, ActionsStillRunAfterReset) {
    Stage& stage = Stage::instance();
    stage.reset();
    auto* scene = Scene::create();
    stage.start(scene);
    scene->runAction(engine::MoveBy::create(0.5f, {10.0f, 0.0f}));
    // Thirty frames cover the whole half second, so the move must be complete; without a running
    // action update the scene would stay at 0.
    runFrames(30);
    EXPECT_THAT(scene->getPosition(), support::IsNear(engine::Vec2{10.0f, 0.0f}));
}

TEST(Stage, SceneTakesTheDesignSize) {
    Stage& stage = Stage::instance();
    EXPECT_EQ(stage.getDesignSize(), (engine::Size{640.0f, 960.0f}));
    stage.setDesignSize({720.0f, 960.0f});
    // Created after the change, because the scene is expected to take the size in force at its
    // creation.
    EXPECT_EQ(Scene::create()->getContentSize(), (engine::Size{720.0f, 960.0f}));
    EXPECT_EQ(stage.getWindowSize(), (engine::Size{720.0f, 960.0f}));
    // The stage is shared, so the size is put back for tests that expect 640 by 960.
    stage.setDesignSize({640.0f, 960.0f});
}

} // namespace
