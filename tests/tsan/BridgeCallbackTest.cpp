/*
 * Checks that reward callbacks made on a host's thread reach the game only through the main-thread
 * queue. A callback object registered with the bridge hands a notification name over, and draining
 * the queue on the test's thread, which plays the game loop, passes that name to a function that
 * records it. One test races registration against a thread that is already calling; the other lets
 * the desktop host report its own videos. The bridge and the queue are shared by the tests, so
 * each test clears the queue first and unregisters its callbacks at the end.
 */
#include "Platform/NotificationHandOver.h"

#include "engine/core/MainThreadQueue.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "host/HostCallbacks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Has no lock: it is to be touched only by the test's thread, both when draining and when
// checking.
std::vector<std::string> posted;

void post(const std::string& notification) {
    posted.push_back(notification);
}

// Reward callbacks as the game answers them: a hand-over to the game loop and nothing else.
class HandingOverCallbacks : public host::HostCallbacks {
public:
    void finishgift(int32_t) override {}
    void finishWatchView() override {}
    void watchVideoCompleteFree1() override { m_handOver.handOver("rewardfree"); }
    void watchVideoCompleteFree2() override { m_handOver.handOver("rewardfree2"); }
    void watchVideoCompleteGift() override { m_handOver.handOver("rewardgift"); }
    void watchVideoPropCompleteGift() override { m_handOver.handOver("ENotify_Finish_WatchVideo"); }
    void rateReward() override { m_handOver.handOver("rate"); }
    void gameExitComplete() override {}

private:
    NotificationHandOver m_handOver{&post};
};

} // namespace

TEST(BridgeCallbacks, HostThreadsCallingWhileTheGameRegistersEitherDropOrHandOver) {
    posted.clear();
    engine::MainThreadQueue::instance().clear();
    host::HostBridge::instance().setCallbacks(nullptr);
    HandingOverCallbacks callbacks;
    constexpr int kCalls = 300;
    std::atomic<int> handedOver{0};
    std::atomic<bool> done{false};

    // A host's video thread finishing videos while the game starts up.
    std::thread hostThread([&handedOver, &done] {
        for (int i = 0; i < kCalls; ++i) {
            // Null until the registration below takes effect; such calls are dropped and not
            // counted. If the first 120 find nothing, 180 are handed over and 180 must arrive.
            if (host::HostCallbacks* registered = host::HostBridge::instance().getCallbacks("rateReward")) {
                registered->rateReward();
                ++handedOver;
            }
        }
        // Set after the last hand-over, so once the loop below sees it nothing more will be
        // queued.
        done = true;
    });
    host::HostBridge::instance().setCallbacks(&callbacks);
    while (!done.load()) {
        engine::MainThreadQueue::instance().drain();
    }
    hostThread.join();
    // Picks up what was queued between the loop's last drain and the end of the thread.
    engine::MainThreadQueue::instance().drain();
    // The bridge holds a pointer to a local object, so it is cleared after the join and before
    // that object goes away.
    host::HostBridge::instance().setCallbacks(nullptr);

    EXPECT_EQ(posted.size(), static_cast<size_t>(handedOver.load()));
    for (const std::string& notification : posted) {
        EXPECT_EQ(notification, "rate");
    }
}

TEST(BridgeCallbacks, DesktopVideosFinishOnTheHostThreadAndArriveOnTheGameLoop) {
    posted.clear();
    engine::MainThreadQueue::instance().clear();
    HandingOverCallbacks callbacks;
    host::HostBridge::instance().setCallbacks(&callbacks);
    host::DesktopHost::Options options;
    options.ads = true;
    options.dataDir = testing::TempDir();
    options.videoSeconds = 0.0;
    host::DesktopHost desktop(options);

    const char* const videos[] = {"playVideoAD", "showGift", "PlayVideoPropAD", "playVideoGiftAD", "showGiftAD"};
    for (const char* video : videos) {
        host::HostMethod::find(&desktop, video, "()V").callVoid();
    }
    // The game loop runs frames while the host's video thread reports.
    while (posted.size() < std::size(videos)) {
        // Deliveries run inside this call, so the loop condition reads the list on the same thread
        // that fills it.
        engine::MainThreadQueue::instance().drain();
    }
    desktop.waitForVideos();
    host::HostBridge::instance().setCallbacks(nullptr);

    // Five videos give four distinct names, since the last two both end in the gift reward; the
    // order is that of the calls.
    EXPECT_EQ(posted, (std::vector<std::string>{"rewardfree", "rewardfree2", "ENotify_Finish_WatchVideo", "rewardgift",
                                                "rewardgift"}));
}
