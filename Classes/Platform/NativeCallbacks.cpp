#include "Platform/NativeCallbacks.h"

#include "Platform/SupSDK.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

#include "host/HostBridge.h"

namespace {

constexpr float kPostDelay = 0.01f;

} // namespace

NativeCallbacks::NativeCallbacks() : m_handOver(&NativeCallbacks::postAfterDelay) {}

void NativeCallbacks::install() {
    static NativeCallbacks* callbacks = new NativeCallbacks;
    host::HostBridge::instance().setCallbacks(callbacks);
}

void NativeCallbacks::finishgift(int32_t amount) {
    engine::log("*******finishgift******");
    engine::NotificationCenter::instance().post("ENotify_OfferWall_Reward", engine::IntegerBox::create(amount));
}

void NativeCallbacks::finishWatchView() {
    engine::NotificationCenter::instance().post("ENotify_Finish_WatchVideo");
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
    SupSDK::instance()->runExitCallback();
}

void NativeCallbacks::postAfterDelay(const std::string& notification) {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (scene == nullptr) {
        engine::log("PLATFORM: \"%s\" posted without its delay: no running scene", notification.c_str());
        engine::NotificationCenter::instance().post(notification);
        return;
    }
    // Each hand-over waits on its own schedule, so two arriving together are both posted.
    static unsigned handOvers = 0;
    scene->scheduleOnce([notification](float) { engine::NotificationCenter::instance().post(notification); },
                        kPostDelay, "NativeCallbacks.post." + std::to_string(++handOvers));
}
