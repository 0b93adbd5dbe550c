#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Timed callbacks per target (any object address: a node, a manager): keyed schedules with interval, repeat
// count and delay, and per-frame updates ordered by priority. The stage advances it once per frame. Times
// in seconds; a firing is due when its time has elapsed within a small tolerance, so a 3 s schedule stepped
// at 1/60 s fires on frame 180. Main thread only; (un)scheduling from inside a callback is safe.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    static constexpr unsigned RepeatForever = ~0u;
    // More firings than this in one frame (after a long stall) are dropped rather than replayed.
    static constexpr unsigned MaxFiringsPerFrame = 16;

    // interval 0 fires every frame with the frame's dt; otherwise the callback receives the interval (the
    // delay for a delayed first firing). repeat = firings after the first. Scheduling an existing key of the
    // target replaces that schedule. paused applies when the target has no schedules yet; otherwise the new
    // schedule shares the target's state.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target, called with the frame's dt before any keyed schedule; lower
    // priority runs earlier, equal priorities in order of scheduling.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // Removes the target's schedules and update; its paused state goes with them.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    void update(float dt);

private:
    struct Timer;
    struct Update;

    [[nodiscard]] bool hasEntries(const void* target) const;
    void setPaused(const void* target, bool paused);

    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<std::shared_ptr<Update>> m_updates;
};

} // namespace engine
