#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/KeyListener.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

// The frame loop and the scene stack. One frame (runFrame) = main-thread tasks, queued input, scheduler
// (which runs the actions), pending scene changes, draw, release of the frame's autoreleased objects.
// Scene changes asked for during a frame take effect at its safe point: the new scene enters, then the old
// one exits and is released. The stage retains the scenes on its stack. Sizes in design points unless
// named pixels; times in seconds. Main thread only.
class Stage {
public:
    [[nodiscard]] static Stage& instance();

    // The first scene; it enters at once. With a scene already running this is replace().
    void start(Scene* scene);
    void replace(Scene* scene);
    // The new scene goes on top; the one below exits but stays alive until popped back to.
    void push(Scene* scene);
    // Back to the scene below; the only scene is never popped.
    void pop();
    [[nodiscard]] Scene* getRunningScene() const;
    [[nodiscard]] std::size_t getSceneCount() const { return m_scenes.size(); }

    // While paused, frames still run main-thread tasks, input, scene changes and drawing, but the scheduler
    // and the actions do not advance.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }

    // The design area; 640 x 960 unless set. The window size is the design size.
    void setDesignSize(Size size) { m_designSize = size; }
    [[nodiscard]] Size getDesignSize() const { return m_designSize; }
    [[nodiscard]] Size getWindowSize() const { return m_designSize; }
    void setWindowSizeInPixels(Size size) { m_windowPixels = size; }
    [[nodiscard]] Size getWindowSizeInPixels() const { return m_windowPixels; }
    // The step the frame loop aims for; 1/60 s unless set.
    void setFrameInterval(float seconds) { m_frameInterval = seconds; }
    [[nodiscard]] float getFrameInterval() const { return m_frameInterval; }

    // Input for the next frame, in design points; the platform layer and the replay runner feed these.
    void queueTouch(TouchPhase phase, int touchId, Vec2 location);
    void queueKey(KeyCode key, KeyPhase phase);

    // Draws the running scene; installed by the renderer. Without one, frames draw nothing.
    void setFrameDrawer(std::function<void(Scene&)> drawer) { m_frameDrawer = std::move(drawer); }

    void runFrame(float dt);
    // Frames run since start-up (or the last reset).
    [[nodiscard]] uint64_t getFrameCount() const { return m_frameCount; }

    [[nodiscard]] Scheduler& getScheduler() { return *m_scheduler; }
    [[nodiscard]] ActionManager& getActionManager() { return *m_actionManager; }
    [[nodiscard]] EventDispatcher& getEventDispatcher() { return *m_eventDispatcher; }

    // For tests: ends every scene and drops schedules, actions, listeners, queued input and tasks, then
    // drains the autorelease pool. Design size, window size, frame interval and the frame drawer stay.
    void reset();

private:
    enum class ChangeKind { Replace, Push, Pop };
    struct SceneChange {
        ChangeKind kind;
        RefPtr<Scene> scene;
    };
    struct QueuedInput {
        bool isTouch;
        TouchPhase touchPhase;
        int touchId;
        Vec2 location;
        KeyCode key;
        KeyPhase keyPhase;
    };

    Stage();
    ~Stage();
    void scheduleActionManager();
    void deliverInput();
    void applySceneChanges();
    void apply(const SceneChange& change);

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::vector<RefPtr<Scene>> m_scenes;
    std::vector<SceneChange> m_pendingChanges;
    std::vector<QueuedInput> m_input;
    std::function<void(Scene&)> m_frameDrawer;
    Size m_designSize{640.0f, 960.0f};
    Size m_windowPixels{640.0f, 960.0f};
    float m_frameInterval = 1.0f / 60.0f;
    uint64_t m_frameCount = 0;
    bool m_paused = false;
};

} // namespace engine
