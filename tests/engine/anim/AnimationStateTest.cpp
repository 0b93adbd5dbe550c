/*
 * Plays animations from fixture files on numbered tracks and checks which entry is current, when
 * entries change, and what gets reported or applied. The fixture joins the loaded data, a skeleton
 * and the state that drives it, and the tests advance it with update() in frames or in larger
 * steps. Two listeners make the inner order visible: one for changes of a track and one for keyed
 * events. Poses reach the skeleton only through apply(), so the tests that read bones and slots
 * call it after update() or after changing a track.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/Skeleton.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AnimationState;
using engine::Skeleton;
using TrackEvent = AnimationState::TrackEvent;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The members must stay in this order, as they are built in the order of declaration: the skeleton
// needs the data and the state needs the skeleton.
class AnimationStateFixture {
public:
    explicit AnimationStateFixture(const char* file)
        : m_data(anim_test::loadFixture(file)), m_skeleton(m_data), m_state(m_skeleton) {}

    const engine::SkeletonAnimation* animation(const char* name) const { return m_data->findAnimation(name); }
    // Gives an empty string for a track with nothing on it, so the result can be compared without
    // a null check.
    std::string currentName(int track = 0) const {
        const engine::SkeletonAnimation* current = m_state.getCurrent(track);
        return current ? current->name : "";
    }
    AnimationState& state() { return m_state; }
    Skeleton& skeleton() { return m_skeleton; }

private:
    std::shared_ptr<engine::SkeletonData> m_data;
    Skeleton m_skeleton;
    AnimationState m_state;
};

const char* eventName(TrackEvent event) {
    switch (event) {
    case TrackEvent::Started:
        return "started";
    case TrackEvent::Looped:
        return "looped";
    case TrackEvent::Finished:
        return "finished";
    case TrackEvent::Replaced:
        return "replaced";
    }
    // Reached only for a value that is none of the four cases.
    return "?";
}

TEST(AnimationState, ReportsTrackEventsInOrder) {
    AnimationStateFixture f("home.json");
    std::vector<std::string> log;
    // The name is read during the callback, so the log also shows what counts as current at that
    // moment: the old entry for finished and replaced, the new one for started.
    f.state().setTrackListener([&](int track, TrackEvent event) {
        log.push_back(std::to_string(track) + " " + eventName(event) + " " + f.currentName(track));
    });
    f.state().setAnimation(0, f.animation("chuxian"), false);
    f.state().addAnimation(0, f.animation("xunhuan"), true, 0.0f);
    // The first animation takes 60 frames and a pass of the second takes 30, so 100 frames hold
    // one loop, at frame 90, and stop before the next at 120.
    for (int i = 0; i < 100; ++i) {
        f.state().update(Frame);
    }
    f.state().setAnimation(0, f.animation("start"), false);
    for (int i = 0; i < 60; ++i) {
        f.state().update(Frame);
    }
    // The entry replaced here has already finished, so the log goes straight to started, without a
    // replaced line.
    f.state().setAnimation(0, f.animation("chuxian"), false);
    const std::vector<std::string> expected = {
        "0 started chuxian",  "0 finished chuxian", "0 started xunhuan", "0 looped xunhuan",
        "0 replaced xunhuan", "0 started start",    "0 finished start",  "0 started chuxian",
    };
    EXPECT_EQ(log, expected);
}

struct QueueCase {
    const char* name;
    const char* first;
    bool firstLoops;
    // How long the first animation has already run when the second is queued.
    int framesBeforeQueueing;
    float delay;
    int switchFrame; // frame (counted from the first update) at which the queued entry becomes current
};

TEST(AnimationState, QueuedAnimationSwitchesAtTheRightFrame) {
    // With a delay of 0 the switch comes at the end of the first animation or of the loop pass
    // then running: queued at frame 36 of a 30-frame loop, that is frame 60. A positive delay
    // counts from the start of the first entry, so 0.5 s is frame 30. A negative one counts back
    // from its end, so -0.25 s is 60 - 15 = 45. If the first has already ended, the next update
    // switches.
    const QueueCase cases[] = {
        {"after a one-shot", "chuxian", false, 0, 0.0f, 60},
        {"after a loop, at its end", "xunhuan", true, 0, 0.0f, 30},
        {"after a loop that already ran past one pass", "xunhuan", true, 36, 0.0f, 60},
        {"positive delay", "chuxian", false, 0, 0.5f, 30},
        {"negative delay starts before the end", "chuxian", false, 0, -0.25f, 45},
        {"after a one-shot that already ended", "chuxian", false, 90, 0.0f, 91},
    };
    for (const QueueCase& c : cases) {
        AnimationStateFixture f("home.json");
        f.state().setAnimation(0, f.animation(c.first), c.firstLoops);
        int frame = 0;
        for (; frame < c.framesBeforeQueueing; ++frame) {
            f.state().update(Frame);
        }
        f.state().addAnimation(0, f.animation("start"), false, c.delay);
        // The limit ends the loop if the switch never comes, and the check below then fails.
        while (f.currentName() != "start" && frame < 200) {
            f.state().update(Frame);
            ++frame;
        }
        EXPECT_EQ(frame, c.switchFrame) << c.name;
        // The rest of the switching frame already counts for the new entry.
        EXPECT_LT(f.state().getTrackTime(0), Frame) << c.name;
    }
}

// A copy of one fired event together with the frame it came on, so that value and time are
// compared at once.
struct FiredEvent {
    std::string name;
    int intValue;
    float floatValue;
    std::string stringValue;
    int frame;
    bool operator==(const FiredEvent& o) const {
        return name == o.name && intValue == o.intValue && std::fabs(floatValue - o.floatValue) < 1e-6f &&
               stringValue == o.stringValue && frame == o.frame;
    }
};

// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of
// FiredEvent. Without it a failure would not show the fields in readable form.
void PrintTo(const FiredEvent& e, std::ostream* out) {
    *out << e.name << "(" << e.intValue << ", " << e.floatValue << ", \"" << e.stringValue << "\") at frame "
         << e.frame;
}

TEST(AnimationState, EventsFireOnceEachAtTheirTime) {
    AnimationStateFixture f("skeleton.json");
    std::vector<FiredEvent> fired;
    // The listener holds this by reference and the loop below counts with it, so each event is
    // stamped with the update that fired it.
    int frame = 0;
    f.state().setEventListener([&](int, const engine::EventKey& key) {
        // The key holds only an index and its own values, so the name is looked up in the skeleton
        // data.
        const engine::EventData& event = f.skeleton().getData().events[key.event];
        fired.push_back({event.name, key.intValue, key.floatValue, key.stringValue, frame});
    });
    f.state().setAnimation(0, f.animation("blink"), false);
    f.state().update(0.0f); // the first pose: keys at time 0 fire here
    // Runs well past the last expected key at frame 60, so a key that fired twice would show up as
    // an extra entry.
    for (frame = 1; frame <= 120; ++frame) {
        f.state().update(Frame);
    }
    const std::vector<FiredEvent> expected = {
        {"step", 0, 0.5f, "", 0},
        {"step", 7, 0.5f, "quarter", 15},
        {"hit", 1, 2.5f, "arm", 60},
    };
    EXPECT_EQ(fired, expected);
}

TEST(AnimationState, LoopingEventsFireOncePerPass) {
    AnimationStateFixture f("skeleton.json");
    std::vector<float> times;
    f.state().setEventListener([&](int, const engine::EventKey&) { times.push_back(f.state().getTrackTime(0)); });
    f.state().setAnimation(0, f.animation("wave"), true);
    // One big step over two passes still fires each pass's key once.
    f.state().update(0.25f);
    // The three steps add up to 2.5 s. Only the number of calls is checked, so this holds whatever
    // track time the listener sees during the long step.
    f.state().update(2.0f);
    f.state().update(0.25f);
    ASSERT_EQ(times.size(), 3u);
}

TEST(AnimationState, ListenerMayStartAnotherAnimation) {
    AnimationStateFixture f("home.json");
    // Changes the track from inside its own callback. The new entry sends events to this same
    // listener, and the check of the name keeps it from starting the animation again.
    f.state().setTrackListener([&](int track, TrackEvent event) {
        if (event == TrackEvent::Finished && f.currentName(track) == "start") {
            f.state().setAnimation(track, f.animation("xunhuan"), true);
        }
    });
    f.state().setAnimation(0, f.animation("start"), false);
    // Would follow when the first one ends, but the listener acts on the finish before that, and
    // setAnimation clears what is queued.
    f.state().addAnimation(0, f.animation("chuxian"), false, 0.0f);
    for (int i = 0; i < 60; ++i) {
        f.state().update(Frame);
    }
    EXPECT_EQ(f.currentName(), "xunhuan"); // the queue went with the replaced entry
    EXPECT_TRUE(f.state().isLooping(0));
}

TEST(AnimationState, HigherTracksApplyOverLowerOnes) {
    AnimationStateFixture f("skeleton.json");
    f.state().setAnimation(0, f.animation("spin"), false);
    // Both animations turn the same bone, so the result shows which track has the last word.
    f.state().setAnimation(1, f.animation("wave"), false);
    f.state().update(0.75f);
    f.state().apply();
    f.skeleton().updateWorldTransform();
    EXPECT_NEAR(f.skeleton().findBone("arm")->rotation, 135.0f, 1e-4f);
    f.state().clearTrack(1);
    // No time passes between clearing the track and applying again, so the lower track's value
    // must come back at once: 90 + 170 + 15 = 275 degrees.
    f.state().apply();
    EXPECT_NEAR(f.skeleton().findBone("arm")->rotation, 90.0f + 170.0f + 0.75f * 20.0f, 1e-3f);
}

TEST(AnimationState, ReplacingAnAnimationRestoresTheAttachmentsItKeyed) {
    AnimationStateFixture f("skeleton.json");
    f.state().setAnimation(0, f.animation("blink"), false);
    // By now blink has taken the attachment off the slot, which gives the next animation something
    // to undo.
    f.state().update(0.6f);
    f.state().apply();
    EXPECT_EQ(f.skeleton().findSlot("glow")->attachment, nullptr);
    f.state().setAnimation(0, f.animation("wave"), false);
    // Applied without an update, so the attachment and the draw order must be back on the very
    // first pose of the new animation.
    f.state().apply();
    // Stops the test here on null, as the next line reads the name through the pointer.
    ASSERT_NE(f.skeleton().findSlot("glow")->attachment, nullptr);
    EXPECT_EQ(f.skeleton().findSlot("glow")->attachment->name, "glow");
    EXPECT_EQ(f.skeleton().getDrawOrder(), (std::vector<int>{0, 1, 2}));
}

} // namespace
