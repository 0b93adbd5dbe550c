#pragma once

#include <cstdint>

namespace host {

// The eight native callbacks of the host activity, implemented by the game and registered with HostBridge.
// The names are those of the activity's native methods. Every callback may arrive on any thread.
class HostCallbacks {
public:
    virtual ~HostCallbacks() = default;

    virtual void finishgift(int32_t amount) = 0;
    virtual void finishWatchView() = 0;
    virtual void watchVideoCompleteFree1() = 0;
    virtual void watchVideoCompleteFree2() = 0;
    virtual void watchVideoCompleteGift() = 0;
    virtual void watchVideoPropCompleteGift() = 0;
    virtual void rateReward() = 0;
    virtual void gameExitComplete() = 0;
};

} // namespace host
