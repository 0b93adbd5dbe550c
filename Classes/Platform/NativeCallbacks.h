#pragma once

#include "Platform/NotificationHandOver.h"

#include "host/HostCallbacks.h"

// The game's answer to the host activity's native callbacks: each one becomes a notification on the engine's
// notification center. Every callback may come on any host thread and only hands its work over to the game
// loop. The five reward callbacks are posted 0.01 s after the hand-over, on a schedule that outlives scene
// changes; finishgift, finishWatchView and gameExitComplete act as soon as the hand-over arrives.
class NativeCallbacks : public host::HostCallbacks {
public:
    // Registers the one instance with the host bridge. Called once at launch, before the host may call back;
    // the instance lives until the process ends, as host threads may still call.
    static void install();

    void finishgift(int32_t amount) override;
    void finishWatchView() override;
    void watchVideoCompleteFree1() override;
    void watchVideoCompleteFree2() override;
    void watchVideoCompleteGift() override;
    void watchVideoPropCompleteGift() override;
    void rateReward() override;
    void gameExitComplete() override;

private:
    NativeCallbacks();
    // Game loop: the 0.01 s wait, then the post.
    static void postAfterDelay(const std::string& notification);

    NotificationHandOver m_handOver;
};
