/*
 * Checks that MainThreadQueue holds tasks posted from several threads until drain(), then runs
 * them on the draining thread in each poster's order. A task posted from inside a running task
 * waits for the following drain.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::MainThreadQueue;

namespace {

TEST(MainThreadQueue, TasksFromOtherThreadsRunOnTheDrainingThreadInPostOrder) {
    MainThreadQueue queue;
    constexpr int Threads = 4;
    constexpr int TasksPerThread = 200;
    std::vector<std::vector<int>> seen(Threads);
    std::vector<std::thread::id> runners;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // The loop variable t is captured by value, because it changes while the started threads
        // are still running.
        threads.emplace_back([&, t] {
            for (int i = 0; i < TasksPerThread; ++i) {
                queue.post([&, t, i] {
                    seen[t].push_back(i);
                    // This shared vector needs no lock as long as the tasks all run on the one
                    // draining thread.
                    runners.push_back(std::this_thread::get_id());
                });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(seen[0].empty()); // nothing runs before the drain
    queue.drain();
    for (int t = 0; t < Threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(TasksPerThread));
        for (int i = 0; i < TasksPerThread; ++i) {
            EXPECT_EQ(seen[t][i], i);
        }
    }
    for (std::thread::id runner : runners) {
        EXPECT_EQ(runner, std::this_thread::get_id());
    }
}

TEST(MainThreadQueue, TaskPostedDuringADrainWaitsForTheNextOne) {
    MainThreadQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    queue.drain();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.size(), 1u);
    queue.drain();
    EXPECT_EQ(runs, 2);
}

} // namespace
