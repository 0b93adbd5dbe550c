#include "engine/anim/AnimationState.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Lower bound of the event window of an entry that was never updated: keys at time 0 fire too.
constexpr float BeforeStart = -1.0f;
// An end or a start time within this many seconds of a frame counts for that frame, so that frame steps of
// 1/60 s adding up to a hair under the time do not postpone it by a whole frame.
constexpr float FrameSlack = 1e-4f;
// Passes of a looping animation reported in one update at most; a tiny loop over a long step skips the
// earlier passes instead of spinning through millions of them.
constexpr double MaxPassesPerUpdate = 100.0;

} // namespace

AnimationState::AnimationState(Skeleton& skeleton) : m_skeleton(skeleton) {}

AnimationState::Track& AnimationState::track(int index) {
    assert(index >= 0 && "AnimationState: track index must not be negative");
    while (static_cast<int>(m_tracks.size()) <= index) {
        m_tracks.emplace_back();
    }
    return m_tracks[index];
}

const AnimationState::Entry* AnimationState::currentEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(m_tracks.size()) || !m_tracks[index].current) {
        return nullptr;
    }
    return &*m_tracks[index].current;
}

bool AnimationState::isCurrent(int index, unsigned serial) const {
    const Entry* entry = currentEntry(index);
    return entry && entry->serial == serial;
}

void AnimationState::setAnimation(int index, const SkeletonAnimation* animation, bool loop) {
    if (!animation) {
        clearTrack(index);
        return;
    }
    Track& t = track(index);
    t.queue.clear();
    if (t.current && !t.current->finished) {
        t.current->finished = true;
        notify(index, TrackEvent::Replaced);
    }
    m_tracks[index].queue.clear();
    Entry entry;
    entry.animation = animation;
    entry.loop = loop;
    makeCurrent(index, entry);
}

void AnimationState::addAnimation(int index, const SkeletonAnimation* animation, bool loop, float delay) {
    if (!animation) {
        return;
    }
    Track& t = track(index);
    if (!t.current) {
        setAnimation(index, animation, loop);
        return;
    }
    const Entry& last = t.queue.empty() ? *t.current : t.queue.back();
    float lastTime = t.queue.empty() ? last.trackTime : 0.0f;
    if (delay <= 0.0f) {
        float duration = last.animation->duration;
        if (duration <= 0.0f) {
            delay += lastTime;
        } else if (last.loop) {
            delay += duration * (1.0f + std::floor(lastTime / duration));
        } else {
            delay += std::max(duration, lastTime);
        }
    }
    Entry entry;
    entry.animation = animation;
    entry.loop = loop;
    entry.startAt = delay;
    t.queue.push_back(entry);
}

void AnimationState::clearTrack(int index) {
    if (!currentEntry(index)) {
        if (index >= 0 && index < static_cast<int>(m_tracks.size())) {
            m_tracks[index].queue.clear();
        }
        return;
    }
    Track& t = m_tracks[index];
    t.queue.clear();
    unsigned serial = t.current->serial;
    if (!t.current->finished) {
        t.current->finished = true;
        notify(index, TrackEvent::Replaced);
    }
    // The pose stays as it is; a listener that started something else keeps it.
    if (isCurrent(index, serial)) {
        m_tracks[index].current.reset();
    }
}

void AnimationState::clearTracks() {
    for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i) {
        clearTrack(i);
    }
}

void AnimationState::makeCurrent(int index, Entry entry) {
    Track& t = m_tracks[index];
    if (t.current) {
        t.current->animation->restoreSetup(m_skeleton);
    }
    entry.serial = m_nextSerial++;
    t.current = entry;
    notify(index, TrackEvent::Started);
}

void AnimationState::update(float seconds) {
    for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i) {
        updateTrack(i, seconds);
    }
}

void AnimationState::updateTrack(int index, float seconds) {
    float remaining = seconds;
    while (const Entry* entry = currentEntry(index)) {
        float target = entry->trackTime + remaining;
        const std::deque<Entry>& queue = m_tracks[index].queue;
        if (queue.empty() || target < queue.front().startAt - FrameSlack) {
            advance(index, target);
            return;
        }
        // The queued entry starts at its time, and the rest of this update already counts for it.
        float switchTime = std::max(queue.front().startAt, entry->trackTime);
        if (!advance(index, switchTime)) {
            return;
        }
        remaining = std::max(0.0f, target - switchTime);
        std::deque<Entry>& pending = m_tracks[index].queue;
        if (pending.empty()) {
            continue;
        }
        Entry next = pending.front();
        pending.pop_front();
        makeCurrent(index, next);
    }
}

bool AnimationState::advance(int index, float time) {
    Entry& entry = *m_tracks[index].current;
    unsigned serial = entry.serial;
    float from = entry.updated ? entry.trackTime : BeforeStart;
    float duration = entry.animation->duration;
    entry.updated = true;
    entry.trackTime = time;
    if (!entry.loop || duration <= 0.0f) {
        if (!fireEvents(index, serial, from, std::min(time, duration))) {
            return false;
        }
        Entry& still = *m_tracks[index].current;
        if (!still.loop && !still.finished && time >= duration - FrameSlack) {
            still.finished = true;
            notify(index, TrackEvent::Finished);
        }
        return isCurrent(index, serial);
    }
    // A looping entry: keys up to the end of each pass fire, then the window restarts before 0.
    double cycle = from < 0.0f ? 0.0 : std::floor(from / duration);
    double lastCycle = std::floor(time / duration);
    if (lastCycle - cycle > MaxPassesPerUpdate) {
        cycle = lastCycle - MaxPassesPerUpdate;
        from = BeforeStart;
    }
    // Counted as well, since at absurd pass numbers adding 1 no longer changes a double.
    for (int pass = 0; pass <= MaxPassesPerUpdate + 1; ++pass, cycle += 1.0) {
        double cycleStart = cycle * duration;
        if (cycleStart > time) {
            break;
        }
        float low = from >= cycleStart ? static_cast<float>(from - cycleStart) : BeforeStart;
        float high = static_cast<float>(std::min<double>(time - cycleStart, duration));
        if (!fireEvents(index, serial, low, high)) {
            return false;
        }
        double cycleEnd = cycleStart + duration - FrameSlack;
        if (time >= cycleEnd && from < cycleEnd) {
            notify(index, TrackEvent::Looped);
            if (!isCurrent(index, serial)) {
                return false;
            }
        }
    }
    return true;
}

bool AnimationState::fireEvents(int index, unsigned serial, float from, float to) {
    const SkeletonAnimation* animation = m_tracks[index].current->animation;
    for (const EventKey& key : animation->events) {
        // Shifted by the slack like ends, so a key fires in the frame that reaches its time, and only once.
        float time = key.time - FrameSlack;
        if (time > from && time <= to && m_eventListener) {
            EventListener listener = m_eventListener; // the listener may replace itself
            listener(index, key);
            if (!isCurrent(index, serial)) {
                return false;
            }
        }
    }
    return true;
}

void AnimationState::notify(int index, TrackEvent event) {
    if (m_trackListener) {
        TrackListener listener = m_trackListener; // the listener may replace itself
        listener(index, event);
    }
}

void AnimationState::apply() {
    m_skeleton.setBonesToSetupPose();
    m_skeleton.setSlotColorsToSetupPose();
    for (const Track& t : m_tracks) {
        if (!t.current) {
            continue;
        }
        const Entry& entry = *t.current;
        float duration = entry.animation->duration;
        float time =
            entry.loop && duration > 0.0f ? std::fmod(entry.trackTime, duration) : std::min(entry.trackTime, duration);
        entry.animation->apply(m_skeleton, time);
    }
}

const SkeletonAnimation* AnimationState::getCurrent(int index) const {
    const Entry* entry = currentEntry(index);
    return entry ? entry->animation : nullptr;
}

bool AnimationState::isLooping(int index) const {
    const Entry* entry = currentEntry(index);
    return entry && entry->loop;
}

float AnimationState::getTrackTime(int index) const {
    const Entry* entry = currentEntry(index);
    return entry ? entry->trackTime : 0.0f;
}

} // namespace engine
