/*
 * Runs per-frame updates and keyed timers from two vectors of shared entries. update() walks a
 * copy of each vector, so callbacks can add and remove entries freely; removal erases the entry
 * and also sets its cancelled flag, which is what the walk over the copy checks. The paused flag
 * sits in each entry but is kept equal across a target's entries: a new entry takes over the state
 * of existing ones, and setPaused() writes them all.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {

// Accumulated float steps land a hair short of or past a due time; this tolerance keeps a firing on the
// frame where its time is due.
constexpr double DueEpsilon = 1e-4;

} // namespace

struct Scheduler::Timer {
    Callback callback;
    const void* target;
    std::string key;
    double interval;
    double delay;
    unsigned repeat;
    unsigned fired = 0;
    double elapsed = 0.0;
    bool paused;
    bool cancelled = false;
};

struct Scheduler::Update {
    Callback callback;
    const void* target;
    int priority;
    bool paused;
    bool cancelled = false;
};

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // Must come before the unschedule below: if the timer being replaced is the target's only
    // entry, its paused state would vanish with it.
    if (hasEntries(target)) {
        paused = isTargetPaused(target);
    }
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    // Negative times become 0, which means every frame for the interval and no wait for the delay.
    timer->interval = std::max(interval, 0.0f);
    timer->delay = std::max(delay, 0.0f);
    timer->repeat = repeat;
    timer->paused = paused;
    m_timers.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
    // Repeat 0 gives a single firing. The false matters only for a target without entries; a
    // paused target keeps the new timer waiting.
    schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const auto& timer) { return timer->target == target && timer->key == key; });
    if (it != m_timers.end()) {
        // A frame in progress may still hold the timer; the flag stops it there.
        (*it)->cancelled = true;
        m_timers.erase(it);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const auto& timer) { return timer->target == target && timer->key == key; });
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (hasEntries(target)) {
        paused = isTargetPaused(target);
    }
    unscheduleUpdate(target);
    auto update = std::make_shared<Update>();
    update->callback = std::move(callback);
    update->target = target;
    update->priority = priority;
    update->paused = paused;
    // Finds the place after entries of equal priority: with 0, 0, 5 in the list, a new 0 goes in
    // at index 2. The search relies on m_updates staying sorted.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                     [](int p, const auto& other) { return p < other->priority; });
    m_updates.insert(position, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it =
        std::find_if(m_updates.begin(), m_updates.end(), [&](const auto& update) { return update->target == target; });
    if (it != m_updates.end()) {
        (*it)->cancelled = true;
        m_updates.erase(it);
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    // The flag is set inside the predicate because remove_if leaves moved-from pointers past the
    // new end, where the removed entries can no longer be reached.
    auto cancel = [target](const auto& entry) {
        if (entry->target != target) {
            return false;
        }
        entry->cancelled = true;
        return true;
    };
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), cancel), m_timers.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), cancel), m_updates.end());
}

void Scheduler::unscheduleAll() {
    for (const auto& timer : m_timers) {
        timer->cancelled = true;
    }
    for (const auto& update : m_updates) {
        update->cancelled = true;
    }
    m_timers.clear();
    m_updates.clear();
}

void Scheduler::pauseTarget(const void* target) {
    setPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setPaused(target, false);
}

// The first entry found answers for the whole target, as its entries share one state. A target
// without entries counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
    for (const auto& timer : m_timers) {
        if (timer->target == target) {
            return timer->paused;
        }
    }
    for (const auto& update : m_updates) {
        if (update->target == target) {
            return update->paused;
        }
    }
    return false;
}

bool Scheduler::hasEntries(const void* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& t) { return t->target == target; }) ||
           std::any_of(m_updates.begin(), m_updates.end(), [&](const auto& u) { return u->target == target; });
}

void Scheduler::setPaused(const void* target, bool paused) {
    for (const auto& timer : m_timers) {
        if (timer->target == target) {
            timer->paused = paused;
        }
    }
    for (const auto& update : m_updates) {
        if (update->target == target) {
            update->paused = paused;
        }
    }
}

void Scheduler::update(float dt) {
    // Work on copies: callbacks may add or remove entries. Entries added now first run next frame.
    std::vector<std::shared_ptr<Update>> updates = m_updates;
    for (const auto& update : updates) {
        // Tested just before each call, so an update that cancels or pauses a later one stops it
        // within the same frame.
        if (!update->cancelled && !update->paused) {
            update->callback(dt);
        }
    }

    // Copied after the updates have run, so the walk includes timers they scheduled and leaves out
    // those they removed.
    std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (const auto& timer : timers) {
        if (timer->cancelled || timer->paused) {
            continue;
        }
        timer->elapsed += dt;
        // Catches up after a long frame: interval 0.1 and dt 0.25 fire twice and carry 0.05 over.
        // The flags are tested on every pass because the callback may cancel or pause its own
        // timer.
        for (unsigned firings = 0; !timer->cancelled && !timer->paused; ++firings) {
            // A delay stands in for the interval until the first firing: delay 2 with interval 1
            // fires at 2, 3 and 4 seconds.
            bool delayed = timer->fired == 0 && timer->delay > 0.0;
            double due = delayed ? timer->delay : timer->interval;
            if (timer->elapsed + DueEpsilon < due) {
                break;
            }
            // Reached when a 17th firing is due in one frame; zeroing elapsed drops the backlog,
            // so the next interval counts from here.
            if (firings == MaxFiringsPerFrame) {
                timer->elapsed = 0.0;
                break;
            }
            // Every-frame schedules fire at most once per frame, also on the frame their delay ends.
            bool everyFrame = timer->interval <= 0.0;
            // Carrying the remainder over keeps late frames from adding up to drift. It can be
            // slightly negative when the tolerance let a firing through early.
            timer->elapsed = everyFrame ? 0.0 : timer->elapsed - due;
            ++timer->fired;
            // With repeat 2, the third firing brings fired to 3 and ends the schedule. Removal
            // comes before the callback so that the callback can schedule the same key again
            // without losing the new timer; the copied vector keeps this one alive meanwhile.
            if (timer->repeat != RepeatForever && timer->fired > timer->repeat) {
                unschedule(timer->key, timer->target);
            }
            timer->callback(due <= 0.0 ? dt : static_cast<float>(due));
            if (everyFrame) {
                break;
            }
        }
    }
}

} // namespace engine
