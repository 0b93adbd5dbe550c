/*
 * Checks when Scheduler fires its callbacks and how it copes with changes made while it is
 * updating. Time passes only through update(dt), so the tests simulate frames without waiting.
 * FiringLog counts those frames and records when a callback ran and with which dt. Keyed schedules
 * are identified by target address and key, while scheduleUpdate() entries belong to a target and
 * have a priority. Several tests change the scheduler from inside a callback, to pin down whether
 * the change applies in the same frame or the next.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Scheduler;

namespace {

constexpr float Step = 1.0f / 60.0f;
// The scheduler is handed the addresses of these two as targets; their values play no part.
const int TargetA = 1;
const int TargetB = 2;

// The frame numbers (1-based) on which a callback fired.
struct FiringLog {
    std::vector<int> frames;
    std::vector<float> dts;
    int frame = 0;

    // The returned callback captures this log by pointer, so the log must stay alive and in place
    // for as long as the scheduler may fire it.
    Scheduler::Callback callback() {
        return [this](float dt) {
            frames.push_back(frame);
            dts.push_back(dt);
        };
    }
    void run(Scheduler& scheduler, int count, float dt = Step) {
        for (int i = 0; i < count; ++i) {
            // Counted up before the update, so that firings in the first update are recorded as
            // frame 1.
            ++frame;
            scheduler.update(dt);
        }
    }
};

struct TimingCase {
    const char* name;
    float interval;
    // Counts the firings after the first one, so 2 gives three in all and 0 gives one.
    unsigned repeat;
    // When not zero, it takes the place of the first interval: a delay of 0.5 s with an interval
    // of 1 s fires at 0.5, 1.5 and 2.5 s, which are frames 30, 90 and 150.
    float delay;
    int frames;
    std::vector<int> expectedFrames;
};

class SchedulerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SchedulerTiming, FiresOnTheFrameItsTimeIsDue) {
    const TimingCase& c = GetParam();
    Scheduler scheduler;
    FiringLog log;
    scheduler.schedule(log.callback(), &TargetA, c.interval, c.repeat, c.delay, false, "tick");
    log.run(scheduler, c.frames);
    EXPECT_EQ(log.frames, c.expectedFrames);
}

// A firing falls on the first frame that reaches its time: 0.02 s is more than one step of about
// 0.0167 s, so it is due on frame 2. An interval of 0 means every frame, once any delay has
// passed.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, SchedulerTiming,
    ::testing::Values(TimingCase{"EveryFrame", 0.0f, Scheduler::RepeatForever, 0.0f, 4, {1, 2, 3, 4}},
                      TimingCase{"ThreeSecondsIsFrame180", 3.0f, Scheduler::RepeatForever, 0.0f, 361, {180, 360}},
                      TimingCase{"HalfSecondIsFrame30", 0.5f, Scheduler::RepeatForever, 0.0f, 91, {30, 60, 90}},
                      TimingCase{"RepeatStopsAfterCount", 0.5f, 2, 0.0f, 300, {30, 60, 90}},
                      TimingCase{"RepeatZeroFiresOnce", 0.02f, 0, 0.0f, 10, {2}},
                      TimingCase{"OnceAfterDelay", 0.0f, 0, 0.02f, 10, {2}},
                      TimingCase{"DelayThenInterval", 1.0f, 2, 0.5f, 400, {30, 90, 150}},
                      TimingCase{"EveryFrameAfterDelay", 0.0f, 2, 0.05f, 10, {3, 4, 5}},
                      TimingCase{"OneSecondForAMinute", 1.0f, Scheduler::RepeatForever, 0.0f, 3600,
                                 [] {
                                     std::vector<int> frames;
                                     // Expects frames 60, 120 and so on up to 3600. The step is
                                     // not exact in binary, so rounding errors that pile up over a
                                     // minute would move a firing to a neighbouring frame.
                                     for (int s = 1; s <= 60; ++s) {
                                         frames.push_back(s * 60);
                                     }
                                     return frames;
                                 }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, CallbackReceivesItsIntervalOrTheFrameTime) {
    Scheduler scheduler;
    FiringLog everyFrame, interval, delayed;
    scheduler.schedule(everyFrame.callback(), &TargetA, 0.0f, Scheduler::RepeatForever, 0.0f, false, "frame");
    scheduler.schedule(interval.callback(), &TargetA, 0.25f, Scheduler::RepeatForever, 0.0f, false, "interval");
    scheduler.schedule(delayed.callback(), &TargetA, 0.25f, 1, 0.1f, false, "delayed");
    scheduler.update(0.3f);
    scheduler.update(0.3f);
    EXPECT_EQ(everyFrame.dts, (std::vector<float>{0.3f, 0.3f}));
    EXPECT_EQ(interval.dts, (std::vector<float>{0.25f, 0.25f}));
    // The first firing receives the delay and the next the interval. The delay ends at 0.1 s,
    // within the first update, and the second firing is due at 0.35 s, within the second.
    EXPECT_EQ(delayed.dts, (std::vector<float>{0.1f, 0.25f}));
}

TEST(Scheduler, LongFrameFiresOncePerElapsedInterval) {
    Scheduler scheduler;
    int count = 0;
    scheduler.schedule([&](float) { ++count; }, &TargetA, 0.1f, Scheduler::RepeatForever, 0.0f, false, "tick");
    scheduler.update(0.35f);
    // Firings are due at 0.1, 0.2 and 0.3 s. The remaining 0.05 s must be carried over, or the
    // short update below would not complete a fourth interval.
    EXPECT_EQ(count, 3);
    scheduler.update(0.05f); // 0.4 s in all
    EXPECT_EQ(count, 4);
}

TEST(Scheduler, StallBeyondTheCapIsDropped) {
    Scheduler scheduler;
    unsigned count = 0;
    scheduler.schedule([&](float) { ++count; }, &TargetA, 0.01f, Scheduler::RepeatForever, 0.0f, false, "tick");
    // Ten seconds hold about 1000 intervals, but one update stops at the cap. The rest is
    // discarded, so the next short update adds a single firing instead of catching up.
    scheduler.update(10.0f);
    EXPECT_EQ(count, Scheduler::MaxFiringsPerFrame);
    scheduler.update(0.01f);
    EXPECT_EQ(count, Scheduler::MaxFiringsPerFrame + 1);
}

TEST(Scheduler, UnscheduleInsideItsOwnCallback) {
    Scheduler scheduler;
    int count = 0;
    scheduler.schedule(
        [&](float) {
            ++count;
            // The entry is removed while its own callback is still running, so the scheduler must
            // not touch it as a live schedule afterwards.
            scheduler.unschedule("tick", &TargetA);
        },
        &TargetA, 0.0f, Scheduler::RepeatForever, 0.0f, false, "tick");
    scheduler.update(Step);
    scheduler.update(Step);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(scheduler.isScheduled("tick", &TargetA));
}

TEST(Scheduler, UnscheduleOfALaterScheduleInTheSameFrame) {
    Scheduler scheduler;
    int later = 0;
    // This one was scheduled earlier and runs first, so "later" is removed before its turn in the
    // same update.
    scheduler.schedule([&](float) { scheduler.unschedule("later", &TargetB); }, &TargetA, 0.0f,
                       Scheduler::RepeatForever, 0.0f, false, "first");
    scheduler.schedule([&](float) { ++later; }, &TargetB, 0.0f, Scheduler::RepeatForever, 0.0f, false, "later");
    scheduler.update(Step);
    EXPECT_EQ(later, 0);
}

TEST(Scheduler, UnscheduleAllInsideACallbackStopsTheRestOfTheFrame) {
    Scheduler scheduler;
    int later = 0;
    // Update callbacks run before keyed schedules, so everything is cleared before "later" gets
    // its turn.
    scheduler.scheduleUpdate([&](float) { scheduler.unscheduleAll(); }, &TargetA, 0, false);
    scheduler.schedule([&](float) { ++later; }, &TargetB, 0.0f, Scheduler::RepeatForever, 0.0f, false, "later");
    scheduler.update(Step);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(scheduler.isScheduled("later", &TargetB));
}

TEST(Scheduler, ScheduleAddedInACallbackStartsNextFrame) {
    Scheduler scheduler;
    FiringLog added;
    scheduler.scheduleOnce(
        [&](float) {
            scheduler.schedule(added.callback(), &TargetB, 0.0f, Scheduler::RepeatForever, 0.0f, false, "added");
        },
        &TargetA, 0.0f, "adder");
    // The adder fires on frame 1. The new schedule has interval 0 but is left out of the update
    // that added it, so its first firing is on frame 2.
    added.run(scheduler, 3);
    EXPECT_EQ(added.frames, (std::vector<int>{2, 3}));
}

TEST(Scheduler, RescheduleInsideItsOwnCallbackRestartsTiming) {
    Scheduler scheduler;
    FiringLog log;
    // Declared before it is assigned, so that the lambda can capture it by reference and schedule
    // itself again.
    Scheduler::Callback again;
    again = [&](float dt) {
        log.callback()(dt);
        scheduler.schedule(again, &TargetA, 0.5f, 0, 0.0f, false, "tick");
    };
    // Repeat 0 allows one firing for each schedule, so those on frames 60 and 90 come from the
    // rescheduling inside the callback, which starts a fresh 0.5 s each time.
    scheduler.schedule(again, &TargetA, 0.5f, 0, 0.0f, false, "tick");
    log.run(scheduler, 90);
    EXPECT_EQ(log.frames, (std::vector<int>{30, 60, 90}));
}

TEST(Scheduler, SchedulingAnExistingKeyReplacesIt) {
    Scheduler scheduler;
    int first = 0;
    int second = 0;
    scheduler.schedule([&](float) { ++first; }, &TargetA, 0.0f, Scheduler::RepeatForever, 0.0f, false, "tick");
    scheduler.schedule([&](float) { ++second; }, &TargetA, 0.0f, Scheduler::RepeatForever, 0.0f, false, "tick");
    scheduler.update(Step);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, KeysAreSeparatePerTarget) {
    Scheduler scheduler;
    scheduler.schedule([](float) {}, &TargetA, 1.0f, 0, 0.0f, false, "tick");
    scheduler.schedule([](float) {}, &TargetB, 1.0f, 0, 0.0f, false, "tick");
    scheduler.unschedule("tick", &TargetA);
    EXPECT_FALSE(scheduler.isScheduled("tick", &TargetA));
    EXPECT_TRUE(scheduler.isScheduled("tick", &TargetB));
}

TEST(Scheduler, PausedTargetNeitherFiresNorCountsTime) {
    Scheduler scheduler;
    FiringLog paused, other;
    scheduler.schedule(paused.callback(), &TargetA, 0.5f, Scheduler::RepeatForever, 0.0f, false, "tick");
    scheduler.schedule(other.callback(), &TargetB, 0.0f, Scheduler::RepeatForever, 0.0f, false, "tick");
    paused.run(scheduler, 20);
    scheduler.pauseTarget(&TargetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&TargetA));
    paused.run(scheduler, 100);
    scheduler.resumeTarget(&TargetA);
    paused.run(scheduler, 10);
    // Paused frames do not count towards the interval: 20 frames before the pause and 10 after it
    // make the 30 that 0.5 s needs, which is reached on frame 20 + 100 + 10 = 130. The other
    // target fires on all 130.
    EXPECT_EQ(paused.frames, (std::vector<int>{130}));
    EXPECT_EQ(other.frames.size(), 130u);
}

TEST(Scheduler, NewScheduleSharesThePausedStateOfItsTarget) {
    Scheduler scheduler;
    int count = 0;
    scheduler.schedule([](float) {}, &TargetA, 1.0f, Scheduler::RepeatForever, 0.0f, false, "first");
    scheduler.pauseTarget(&TargetA);
    // The paused argument is false here and in the next call, yet neither callback fires, because
    // the target is already paused.
    scheduler.schedule([&](float) { ++count; }, &TargetA, 0.0f, Scheduler::RepeatForever, 0.0f, false, "second");
    scheduler.scheduleUpdate([&](float) { ++count; }, &TargetA, 0, false);
    scheduler.update(Step);
    EXPECT_EQ(count, 0);
}

TEST(Scheduler, ScheduleCanStartPaused) {
    Scheduler scheduler;
    int count = 0;
    scheduler.schedule([&](float) { ++count; }, &TargetA, 0.0f, Scheduler::RepeatForever, 0.0f, true, "tick");
    scheduler.update(Step);
    scheduler.resumeTarget(&TargetA);
    scheduler.update(Step);
    // The first update passes while paused and is not made up for, so just the one after the
    // resume counts.
    EXPECT_EQ(count, 1);
}

// The entries are added in an order that differs from the expected one, with the keyed schedule
// first, so plain insertion order would fail. The two of priority 0 keep their order among
// themselves.
TEST(Scheduler, UpdatesRunByPriorityThenOrderBeforeKeyedSchedules) {
    Scheduler scheduler;
    std::vector<std::string> calls;
    const int targets[5] = {};
    scheduler.schedule([&](float) { calls.push_back("keyed"); }, &targets[0], 0.0f, Scheduler::RepeatForever, 0.0f,
                       false, "tick");
    scheduler.scheduleUpdate([&](float) { calls.push_back("5"); }, &targets[1], 5, false);
    scheduler.scheduleUpdate([&](float) { calls.push_back("0 first"); }, &targets[2], 0, false);
    scheduler.scheduleUpdate([&](float) { calls.push_back("-1"); }, &targets[3], -1, false);
    scheduler.scheduleUpdate([&](float) { calls.push_back("0 second"); }, &targets[4], 0, false);
    scheduler.update(Step);
    EXPECT_EQ(calls, (std::vector<std::string>{"-1", "0 first", "0 second", "5", "keyed"}));
}

TEST(Scheduler, UnscheduleAllForTargetTakesUpdateAndSchedules) {
    Scheduler scheduler;
    int count = 0;
    scheduler.schedule([&](float) { ++count; }, &TargetA, 0.0f, Scheduler::RepeatForever, 0.0f, false, "tick");
    scheduler.scheduleUpdate([&](float) { ++count; }, &TargetA, 0, false);
    // Pausing first shows that unscheduleAllForTarget() clears the paused state together with the
    // callbacks.
    scheduler.pauseTarget(&TargetA);
    scheduler.unscheduleAllForTarget(&TargetA);
    EXPECT_FALSE(scheduler.isScheduled("tick", &TargetA));
    EXPECT_FALSE(scheduler.isTargetPaused(&TargetA));
    scheduler.update(Step);
    EXPECT_EQ(count, 0);
}

TEST(Scheduler, UnscheduleUpdateInsideItsOwnCallback) {
    Scheduler scheduler;
    int count = 0;
    scheduler.scheduleUpdate(
        [&](float) {
            ++count;
            // Same situation as unscheduling a keyed entry from its own callback, but for the
            // update entry of a target: the second update must not call it again.
            scheduler.unscheduleUpdate(&TargetA);
        },
        &TargetA, 0, false);
    scheduler.update(Step);
    scheduler.update(Step);
    EXPECT_EQ(count, 1);
}

} // namespace
