#include "Platform/NotificationHandOver.h"

#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the game loop received. Touched only by deliveries and by the test's own (game-loop) thread, so any
// delivery on a host thread shows up as a data race.
std::vector<std::string> delivered;
std::thread::id gameLoop;

void deliver(const std::string& notification) {
    EXPECT_EQ(std::this_thread::get_id(), gameLoop);
    delivered.push_back(notification);
}

class HandOverTest : public testing::Test {
protected:
    void SetUp() override {
        delivered.clear();
        gameLoop = std::this_thread::get_id();
        engine::MainThreadQueue::instance().clear();
    }
};

} // namespace

TEST_F(HandOverTest, HostThreadsHandOverWhileTheGameLoopDrains) {
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    const NotificationHandOver handOver(&deliver);
    std::atomic<int> finished{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&handOver, &finished, t] {
            for (int i = 0; i < kEach; ++i) {
                handOver.handOver((std::to_string(t) + ":" + std::to_string(i)).c_str());
            }
            ++finished;
        });
    }
    // The game loop keeps running frames while the hosts call in.
    while (finished.load() < kThreads || engine::MainThreadQueue::instance().size() > 0) {
        engine::MainThreadQueue::instance().drain();
    }
    for (std::thread& host : hosts) {
        host.join();
    }

    ASSERT_EQ(delivered.size(), static_cast<size_t>(kThreads * kEach));
    // Each host's notifications arrive once each, in the order that host handed them over.
    std::map<std::string, int> next;
    for (const std::string& notification : delivered) {
        std::string host = notification.substr(0, notification.find(':'));
        EXPECT_EQ(notification, host + ":" + std::to_string(next[host]++));
    }
}

TEST_F(HandOverTest, TextOfTheCallerMayChangeRightAfterTheHandOver) {
    const NotificationHandOver handOver(&deliver);
    std::string name = "rewardgift";
    std::thread host([&handOver, &name] {
        handOver.handOver(name.c_str());
        name = "overwritten by the host";
    });
    host.join();
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(delivered, std::vector<std::string>{"rewardgift"});
}
