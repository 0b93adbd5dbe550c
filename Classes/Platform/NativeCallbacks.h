#pragma once

#include "Platform/NotificationHandOver.h"

#include "host/HostCallbacks.h"

// The game's answer to the host activity's native callbacks: each one becomes a notification on the engine's
// notification center. The five reward callbacks may come on any host thread; they only hand their
// notification over to the game loop, which posts it 0.01 s later on the running scene. finishgift,
// finishWatchView and gameExitComplete act at once and must come on the game-loop thread.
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
    // Game loop: the 0.01 s wait on the running scene, then the post.
    static void postAfterDelay(const std::string& notification);

    NotificationHandOver m_handOver;
};
