/*
 * Checks that calls the host makes on its own threads reach the game as notifications posted from
 * the game loop. A test typically subscribes through listen(), makes a host callback on a separate
 * thread, joins it, and then advances the loop by hand with runFrames(). Counts must stay 0 until
 * those frames run, and the recorded thread must be the test's own, since that is where the frames
 * run. The reward callbacks in kDeferred also wait 0.01 s after the hand-over.
 */
#include "Platform/NativeCallbacks.h"

#include "Platform/SupSDK.h"
#include "../Entity/TableFixtures.h"

#include "host/HostBridge.h"
#include "support/LogCapture.h"
#include "support/StageReset.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// What one notification delivered: how often, the integer it carried (-1 for none) and on which thread.
struct Received {
    int count = 0;
    int value = -1;
    std::thread::id thread;
};

class NativeCallbacksTest : public testing::Test {
protected:
    void SetUp() override {
        fixtures::useTestDataFolder();
        NativeCallbacks::install();
        engine::Stage::instance().start(engine::Scene::create());
    }
    // The handlers hold references into m_received, so they have to be gone before the fixture is
    // destroyed.
    void TearDown() override { engine::NotificationCenter::instance().unsubscribeAll(this); }

    Received& listen(const std::string& name) {
        // A std::map keeps its elements in place when others are added, so the reference captured
        // below stays valid until the map is cleared.
        Received& received = m_received[name];
        engine::NotificationCenter::instance().subscribe(this, name, [&received](engine::RefCounted* object) {
            ++received.count;
            // A notification without an object fails this cast and leaves value at -1.
            if (auto* box = dynamic_cast<engine::IntegerBox*>(object)) {
                received.value = box->getValue();
            }
            received.thread = std::this_thread::get_id();
        });
        return received;
    }
    static host::HostCallbacks& callbacks() { return *host::HostBridge::instance().getCallbacks("test"); }

    std::map<std::string, Received> m_received;
};

struct Deferred {
    const char* callback;
    void (host::HostCallbacks::*call)();
    const char* notification;
};

// finishWatchView also posts ENotify_Finish_WatchVideo, but in the first frame; through
// watchVideoPropCompleteGift the same name arrives after the delay.
const Deferred kDeferred[] = {
    {"watchVideoCompleteFree1", &host::HostCallbacks::watchVideoCompleteFree1, "rewardfree"},
    {"watchVideoCompleteFree2", &host::HostCallbacks::watchVideoCompleteFree2, "rewardfree2"},
    {"watchVideoCompleteGift", &host::HostCallbacks::watchVideoCompleteGift, "rewardgift"},
    {"watchVideoPropCompleteGift", &host::HostCallbacks::watchVideoPropCompleteGift, "ENotify_Finish_WatchVideo"},
    {"rateReward", &host::HostCallbacks::rateReward, "rate"},
};

} // namespace

TEST_F(NativeCallbacksTest, OfferWallRewardFromAHostThreadIsPostedOnTheGameLoopWithItsAmount) {
    support::LogCapture log;
    Received& reward = listen("ENotify_OfferWall_Reward");
    std::thread hostThread([] { callbacks().finishgift(7); });
    hostThread.join();
    EXPECT_EQ(reward.count, 0);

    support::runFrames(1, 0.004f);
    EXPECT_EQ(reward.count, 1);
    EXPECT_EQ(reward.value, 7);
    EXPECT_EQ(reward.thread, std::this_thread::get_id());
    EXPECT_TRUE(log.contains("*******finishgift******"));
}

TEST_F(NativeCallbacksTest, FinishedViewFromAHostThreadIsPostedOnTheGameLoopWithoutAnObject) {
    Received& finished = listen("ENotify_Finish_WatchVideo");
    std::thread hostThread([] { callbacks().finishWatchView(); });
    hostThread.join();
    EXPECT_EQ(finished.count, 0);

    support::runFrames(1, 0.004f);
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(finished.value, -1);
    EXPECT_EQ(finished.thread, std::this_thread::get_id());
}

TEST_F(NativeCallbacksTest, RewardCallbacksFromAHostThreadArePostedOnTheGameLoopAHundredthOfASecondLater) {
    for (const Deferred& d : kDeferred) {
        SCOPED_TRACE(d.callback);
        // Old entries and their handlers go together, before any frame runs: a handler left from
        // the previous row would write to a removed entry.
        m_received.clear();
        engine::NotificationCenter::instance().unsubscribeAll(this);
        Received& received = listen(d.notification);

        std::thread hostThread([&d] { (callbacks().*d.call)(); });
        hostThread.join();
        EXPECT_EQ(received.count, 0);

        // Steps of 4 ms: the hand-over arrives in the first frame, the post 0.01 s later, in the third.
        support::runFrames(2, 0.004f);
        EXPECT_EQ(received.count, 0);
        support::runFrames(1, 0.004f);
        EXPECT_EQ(received.count, 1);
        EXPECT_EQ(received.value, -1);
        EXPECT_EQ(received.thread, std::this_thread::get_id());
        // Ten more frames show that the delayed post happens once and does not repeat.
        support::runFrames(10);
        EXPECT_EQ(received.count, 1);
    }
}

TEST_F(NativeCallbacksTest, RewardsArrivingTogetherAreAllPosted) {
    Received& gift = listen("rewardgift");
    std::thread first([] { callbacks().watchVideoCompleteGift(); });
    std::thread second([] { callbacks().watchVideoCompleteGift(); });
    first.join();
    second.join();
    support::runFrames(2);
    EXPECT_EQ(gift.count, 2);
}

TEST_F(NativeCallbacksTest, ReplacingTheSceneDuringTheDelayStillPostsTheReward) {
    Received& gift = listen("rewardgift");
    std::thread hostThread([] { callbacks().watchVideoCompleteGift(); });
    hostThread.join();
    support::runFrames(1, 0.004f);
    // One frame has started the delay, so the scene is swapped in the middle of it. The post still
    // comes within the next two frames, so the delay does not depend on the scene that was
    // running.
    engine::Stage::instance().replace(engine::Scene::create());
    support::runFrames(2, 0.004f);
    EXPECT_EQ(gift.count, 1);
}

TEST_F(NativeCallbacksTest, WithoutARunningSceneTheRewardStillWaitsItsDelay) {
    engine::Stage::instance().reset();
    Received& rate = listen("rate");
    // Called on the test's own thread, and even then nothing is posted directly: after 8 ms the
    // count is still 0, after 12 ms it is 1.
    callbacks().rateReward();
    support::runFrames(2, 0.004f);
    EXPECT_EQ(rate.count, 0);
    support::runFrames(1, 0.004f);
    EXPECT_EQ(rate.count, 1);
}

TEST_F(NativeCallbacksTest, ExitCompleteFromAHostThreadRunsTheExitCallbackOnTheGameLoop) {
    int done = 0;
    std::thread::id ranOn;
    SupSDK::instance()->exitAD([&done, &ranOn] {
        ++done;
        ranOn = std::this_thread::get_id();
    });
    std::thread hostThread([] { callbacks().gameExitComplete(); });
    hostThread.join();
    EXPECT_EQ(done, 0);
    support::runFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // An empty function replaces the counting one, so this exit must pass without a call and done
    // stays at 1.
    SupSDK::instance()->exitAD({});
    callbacks().gameExitComplete();
    support::runFrames(1);
    EXPECT_EQ(done, 1);
}
