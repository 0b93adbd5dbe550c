#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Skeleton;
struct SkeletonAnimation;
struct EventKey;

// Plays animations of one skeleton on numbered tracks; higher tracks are applied over lower ones. Each track
// has a current entry and a queue. An entry replaces the one before it at once (no crossfade). Times are
// seconds. The skeleton must outlive the state.
//
// Track events, delivered while the call that caused them runs, so a listener may start other animations:
// - Started: an entry became current (by setAnimation or when a queued entry's time came).
// - Looped: a looping entry passed the end of its animation.
// - Finished: a non-looping entry reached its end; it stays current (holding its last pose) during the call
//   and until a queued entry or setAnimation replaces it.
// - Replaced: setAnimation or clearTrack removes an entry that had not finished; it is still current during
//   the call. Every entry thus reports Finished or Replaced at most once, never both.
class AnimationState {
public:
    enum class TrackEvent { Started, Looped, Finished, Replaced };
    using TrackListener = std::function<void(int track, TrackEvent event)>;
    using EventListener = std::function<void(int track, const EventKey& key)>;

    explicit AnimationState(Skeleton& skeleton);

    // Makes `animation` current on the track at once, dropping the track's queue. Null clears the track.
    void setAnimation(int track, const SkeletonAnimation* animation, bool loop);
    // Queues after the track's last entry. delay > 0: starts when that entry's time reaches delay; delay <= 0:
    // at its end (for a looping one, its next loop end) plus delay. On an empty track: setAnimation.
    void addAnimation(int track, const SkeletonAnimation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    // Advances every track by `seconds` (0 is allowed), promoting queued entries and firing events and
    // track events on the way.
    void update(float seconds);
    // Poses the skeleton: setup pose, then every track's current animation (lowest track first). World
    // transforms are left to the caller.
    void apply();

    [[nodiscard]] const SkeletonAnimation* getCurrent(int track) const;
    [[nodiscard]] bool isLooping(int track) const;
    // Seconds since the current entry started, or 0.
    [[nodiscard]] float getTrackTime(int track) const;

    void setTrackListener(TrackListener listener) { m_trackListener = std::move(listener); }
    void setEventListener(EventListener listener) { m_eventListener = std::move(listener); }

private:
    struct Entry {
        const SkeletonAnimation* animation = nullptr;
        bool loop = false;
        float trackTime = 0.0f;
        float startAt = 0.0f; // queued: the previous entry's track time at which this one starts
        bool updated = false; // the first update fires keys at time 0 too
        bool finished = false;
        unsigned serial = 0;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };

    Track& track(int index);
    [[nodiscard]] const Entry* currentEntry(int index) const;
    // True while the entry with `serial` is still current on the track (a listener may have replaced it).
    [[nodiscard]] bool isCurrent(int index, unsigned serial) const;
    void makeCurrent(int index, Entry entry);
    void updateTrack(int index, float seconds);
    // Advances the current entry to `time`, firing events, loops and its finish; false when a listener
    // replaced the entry meanwhile.
    bool advance(int index, float time);
    // Fires the entry's event keys with from < time <= to; false when a listener replaced the entry.
    bool fireEvents(int index, unsigned serial, float from, float to);
    void notify(int index, TrackEvent event);

    Skeleton& m_skeleton;
    // A deque, so that a listener adding a track does not move the track being updated.
    std::deque<Track> m_tracks;
    unsigned m_nextSerial = 1;
    TrackListener m_trackListener;
    EventListener m_eventListener;
};

} // namespace engine
