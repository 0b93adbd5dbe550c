/*
 * Drives the game frame by frame and owns the scene stack, whose top is the running scene. A frame
 * drains the main-thread queue, delivers input, advances the scheduler and through it the actions,
 * applies scene changes, draws, and drains the autorelease pool last. Input and scene changes are
 * queued when requested, except that start() on an idle stage enters its scene at once. A change
 * requested by an input handler or scheduled callback therefore waits until those steps are over.
 */
#include "engine/core/Stage.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"

#include <climits>

namespace engine {

Stage& Stage::instance() {
    // Never destroyed: nodes alive at exit still reach the stage from their destructors.
    static Stage* stage = new Stage;
    return *stage;
}

Stage::Stage()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {
    scheduleActionManager();
}

Stage::~Stage() = default;

void Stage::scheduleActionManager() {
    // Actions advance before every other per-frame update.
    m_scheduler->scheduleUpdate([this](float dt) { m_actionManager->update(dt); }, m_actionManager.get(), INT_MIN,
                                false);
}

void Stage::start(Scene* scene) {
    // With a scene on the stack or a change waiting, a start is treated as a queued replace.
    if (!m_scenes.empty() || !m_pendingChanges.empty()) {
        replace(scene);
        return;
    }
    if (!scene) {
        log("STAGE: start ignored: null scene");
        return;
    }
    m_scenes.emplace_back(scene);
    scene->onEnter();
}

void Stage::replace(Scene* scene) {
    if (!scene) {
        log("STAGE: replace ignored: null scene");
        return;
    }
    m_pendingChanges.push_back({ChangeKind::Replace, scene});
}

void Stage::push(Scene* scene) {
    if (!scene) {
        log("STAGE: push ignored: null scene");
        return;
    }
    m_pendingChanges.push_back({ChangeKind::Push, scene});
}

void Stage::pop() {
    // The stack depth is checked when the pop is applied, since changes queued ahead of it may
    // still alter the stack.
    m_pendingChanges.push_back({ChangeKind::Pop, nullptr});
}

Scene* Stage::getRunningScene() const {
    return m_scenes.empty() ? nullptr : m_scenes.back().get();
}

void Stage::queueTouch(TouchPhase phase, int touchId, Vec2 location) {
    // The key fields are only fillers here; isTouch makes deliverInput() pass over them.
    m_input.push_back({true, phase, touchId, location, KeyCode::Other, KeyPhase::Pressed});
}

void Stage::queueKey(KeyCode key, KeyPhase phase) {
    m_input.push_back({false, TouchPhase::Began, 0, Vec2{}, key, phase});
}

void Stage::runFrame(float dt) {
    ++m_frameCount;
    if (dt < 0.0f) {
        dt = 0.0f;
    }
    MainThreadQueue::instance().drain();
    deliverInput();
    // Pausing holds back timers, updates and actions, while input, scene changes and drawing go
    // on.
    if (!m_paused) {
        m_scheduler->update(dt);
    }
    applySceneChanges();
    if (m_frameDrawer && !m_scenes.empty()) {
        // Holds a reference so the scene outlives the draw call even if the stack changes during
        // it.
        RefPtr<Scene> scene = m_scenes.back();
        m_frameDrawer(*scene);
    }
    // Comes last so that objects autoreleased during the frame remain usable through drawing.
    AutoreleasePool::instance().drain();
}

void Stage::deliverInput() {
    std::vector<QueuedInput> input;
    // Input queued by a handler lands in the emptied m_input and waits for the next frame, so this
    // loop's vector never changes under it.
    input.swap(m_input);
    for (const QueuedInput& event : input) {
        if (event.isTouch) {
            m_eventDispatcher->dispatchTouch(event.touchPhase, event.touchId, event.location);
        } else {
            m_eventDispatcher->dispatchKey(event.key, event.keyPhase);
        }
    }
}

void Stage::applySceneChanges() {
    // A change may be asked for while another is applied (from onEnter); it is applied in turn.
    while (!m_pendingChanges.empty()) {
        // Taken out of the queue before it is applied, because onEnter may append to the vector
        // and move its elements.
        SceneChange change = std::move(m_pendingChanges.front());
        m_pendingChanges.erase(m_pendingChanges.begin());
        apply(change);
    }
}

void Stage::apply(const SceneChange& change) {
    // Keeps the outgoing scene alive once it is off the stack, for the onExit and cleanup calls
    // that follow the new scene's onEnter.
    RefPtr<Scene> old = m_scenes.empty() ? nullptr : m_scenes.back();
    switch (change.kind) {
    case ChangeKind::Replace:
        if (!m_scenes.empty()) {
            m_scenes.pop_back();
        }
        m_scenes.push_back(change.scene);
        change.scene->onEnter();
        if (old) {
            old->onExit();
            old->cleanup();
        }
        break;
    case ChangeKind::Push:
        m_scenes.push_back(change.scene);
        change.scene->onEnter();
        // No cleanup here, unlike replace and pop: the covered scene stays on the stack and gets
        // onEnter again when it is uncovered.
        if (old) {
            old->onExit();
        }
        break;
    case ChangeKind::Pop:
        // The last scene cannot be popped, so a pop never leaves the stack empty.
        if (m_scenes.size() < 2) {
            log("STAGE: pop ignored (scene stack): no scene below the running one");
            return;
        }
        m_scenes.pop_back();
        m_scenes.back()->onEnter();
        old->onExit();
        old->cleanup();
        break;
    }
}

void Stage::reset() {
    m_pendingChanges.clear();
    while (!m_scenes.empty()) {
        RefPtr<Scene> scene = m_scenes.back();
        m_scenes.pop_back();
        // Scenes covered by a push have already had their onExit.
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->cleanup();
    }
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    // unscheduleAll() dropped the action manager's update as well; without this call actions would
    // stand still after a reset.
    scheduleActionManager();
    m_eventDispatcher->removeAllListeners();
    m_input.clear();
    MainThreadQueue::instance().clear();
    m_paused = false;
    m_frameCount = 0;
    // Releasing one object can autorelease others (a destructor that creates); drain until quiet.
    while (AutoreleasePool::instance().size() > 0) {
        AutoreleasePool::instance().drain();
    }
}

} // namespace engine
