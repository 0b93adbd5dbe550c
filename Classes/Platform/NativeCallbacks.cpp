#include "Platform/NativeCallbacks.h"

#include "Platform/SupSDK.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"

#include "host/HostBridge.h"

namespace {

constexpr float kPostDelay = 0.01f;
// The schedules of the delayed posts belong to this, not to a scene, so a scene change cannot cancel a reward.
constexpr char kDelayedPosts = 0;

} // namespace

NativeCallbacks::NativeCallbacks() : m_handOver(&NativeCallbacks::postAfterDelay) {}

void NativeCallbacks::install() {
    static NativeCallbacks* callbacks = new NativeCallbacks;
    host::HostBridge::instance().setCallbacks(callbacks);
}

// These three act without the delay, but still on the game loop: a device calls them on its own UI thread.
void NativeCallbacks::finishgift(int32_t amount) {
    engine::postToMainThread([amount] {
        engine::log("*******finishgift******");
        engine::NotificationCenter::instance().post("ENotify_OfferWall_Reward", engine::IntegerBox::create(amount));
    });
}

void NativeCallbacks::finishWatchView() {
    engine::postToMainThread([] { engine::NotificationCenter::instance().post("ENotify_Finish_WatchVideo"); });
}

void NativeCallbacks::watchVideoCompleteFree1() {
    m_handOver.handOver("rewardfree");
}

void NativeCallbacks::watchVideoCompleteFree2() {
    m_handOver.handOver("rewardfree2");
}

void NativeCallbacks::watchVideoCompleteGift() {
    m_handOver.handOver("rewardgift");
}

void NativeCallbacks::watchVideoPropCompleteGift() {
    m_handOver.handOver("ENotify_Finish_WatchVideo");
}

void NativeCallbacks::rateReward() {
    m_handOver.handOver("rate");
}

void NativeCallbacks::gameExitComplete() {
    // The bridge, made here if this comes first, is made on the game loop like everything it schedules.
    engine::postToMainThread([] { SupSDK::instance()->runExitCallback(); });
}

void NativeCallbacks::postAfterDelay(const std::string& notification) {
    // Each hand-over waits on its own schedule, so two arriving together are both posted.
    static unsigned handOvers = 0;
    engine::Stage::instance().getScheduler().scheduleOnce(
        [notification](float) { engine::NotificationCenter::instance().post(notification); }, &kDelayedPosts,
        kPostDelay, "NativeCallbacks.post." + std::to_string(++handOvers));
}
