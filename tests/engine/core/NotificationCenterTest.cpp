/*
 * Checks that NotificationCenter delivers a post to the subscribers of its name in subscription
 * order, and how it behaves when callbacks change the subscriptions meanwhile. An observer is
 * identified by address, and a subscription by observer and name together. The callbacks append to
 * a list or count, and the tests compare that record after posting. The cases at the end share one
 * body, which posts twice to separate what takes effect at once from what waits for the next post.
 */
#include "engine/core/NotificationCenter.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefCounted.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::IntegerBox;
using engine::NotificationCenter;
using engine::RefCounted;

namespace {

// Just the addresses matter, as four distinct observer identities; the values are not read.
const int Observers[4] = {};

TEST(NotificationCenter, PostReachesSubscribersOfThatNameInOrder) {
    NotificationCenter center;
    std::vector<std::string> calls;
    center.subscribe(&Observers[0], "TOTAL_GLOB", [&](RefCounted*) { calls.push_back("first"); });
    center.subscribe(&Observers[1], "OTHER", [&](RefCounted*) { calls.push_back("other"); });
    center.subscribe(&Observers[2], "TOTAL_GLOB", [&](RefCounted*) { calls.push_back("second"); });
    center.post("TOTAL_GLOB");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(NotificationCenter, IntegerBoxTravelsInTheObjectSlot) {
    NotificationCenter center;
    int received = -1;
    center.subscribe(&Observers[0], "GAME_ZHONG_GLOB",
                     [&](RefCounted* object) { received = static_cast<IntegerBox*>(object)->getValue(); });
    center.post("GAME_ZHONG_GLOB", IntegerBox::create(120));
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(received, 120);
}

TEST(NotificationCenter, PostedObjectOutlivesAPoolDrainDuringThePost) {
    NotificationCenter center;
    int received = -1;
    // The first subscriber drains the pool while the post is still under way. The second can read
    // 7 only if the object is kept alive until the last callback has run.
    center.subscribe(&Observers[0], "n", [](RefCounted*) { engine::AutoreleasePool::instance().drain(); });
    center.subscribe(&Observers[1], "n",
                     [&](RefCounted* object) { received = static_cast<IntegerBox*>(object)->getValue(); });
    center.post("n", IntegerBox::create(7));
    EXPECT_EQ(received, 7);
}

TEST(NotificationCenter, SecondSubscriptionReplacesTheCallback) {
    NotificationCenter center;
    std::vector<std::string> calls;
    center.subscribe(&Observers[0], "n", [&](RefCounted*) { calls.push_back("old"); });
    // Observer and name are the same as before, so this swaps the callback instead of adding a
    // second one.
    center.subscribe(&Observers[0], "n", [&](RefCounted*) { calls.push_back("new"); });
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

TEST(NotificationCenter, UnsubscribeAllForgetsEveryNameOfThatObserver) {
    NotificationCenter center;
    int calls = 0;
    center.subscribe(&Observers[0], "a", [&](RefCounted*) { ++calls; });
    center.subscribe(&Observers[0], "b", [&](RefCounted*) { ++calls; });
    center.subscribe(&Observers[1], "a", [&](RefCounted*) { ++calls; });
    center.unsubscribeAll(&Observers[0]);
    center.post("a");
    center.post("b");
    // The one call comes from the second observer on "a"; nobody is left on "b".
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(center.isSubscribed(&Observers[0], "a"));
    EXPECT_TRUE(center.isSubscribed(&Observers[1], "a"));
}

// What the first of three subscribers ("A", "B", "C" on one name) does while the post reaches it.
struct ChangeDuringPost {
    const char* name;
    std::function<void(NotificationCenter&, std::vector<std::string>&)> change;
    // The calls expected from the post in which the change happens; nextPost holds those of the
    // post after it.
    std::vector<std::string> thisPost;
    std::vector<std::string> nextPost;
};

class NotificationCenterDuringPost : public ::testing::TestWithParam<ChangeDuringPost> {};

TEST_P(NotificationCenterDuringPost, ChangesApplyFromTheRightMoment) {
    NotificationCenter center;
    std::vector<std::string> calls;
    bool changed = false;
    center.subscribe(&Observers[0], "n", [&](RefCounted*) {
        calls.push_back("A");
        // The change is made on the first post alone; otherwise the second post would alter the
        // subscriptions again while they are being checked.
        if (!changed) {
            changed = true;
            GetParam().change(center, calls);
        }
    });
    center.subscribe(&Observers[1], "n", [&](RefCounted*) { calls.push_back("B"); });
    center.subscribe(&Observers[2], "n", [&](RefCounted*) { calls.push_back("C"); });
    center.post("n");
    EXPECT_EQ(calls, GetParam().thisPost);
    calls.clear();
    center.post("n");
    EXPECT_EQ(calls, GetParam().nextPost);
}

// Removals count at once for subscribers not yet reached: dropping "B" from within "A" gives A, C
// in the same post. A new subscriber has to wait, so "D" is first called by the second post.
INSTANTIATE_TEST_SUITE_P(
    NotificationCenter, NotificationCenterDuringPost,
    ::testing::Values(
        ChangeDuringPost{
            "UnsubscribeSelf", [](auto& c, auto&) { c.unsubscribe(&Observers[0], "n"); }, {"A", "B", "C"}, {"B", "C"}},
        ChangeDuringPost{
            "UnsubscribeLater", [](auto& c, auto&) { c.unsubscribe(&Observers[1], "n"); }, {"A", "C"}, {"A", "C"}},
        ChangeDuringPost{
            "UnsubscribeAllOfLater", [](auto& c, auto&) { c.unsubscribeAll(&Observers[2]); }, {"A", "B"}, {"A", "B"}},
        ChangeDuringPost{"SubscribeNew",
                         [](auto& c, auto& calls) {
                             c.subscribe(&Observers[3], "n", [&calls](RefCounted*) { calls.push_back("D"); });
                         },
                         {"A", "B", "C"},
                         {"A", "B", "C", "D"}},
        ChangeDuringPost{"ClearEverything", [](auto& c, auto&) { c.clear(); }, {"A"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
