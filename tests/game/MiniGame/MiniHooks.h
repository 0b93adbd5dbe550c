#pragma once

#include "MiniGame/MiniGTools.h"

namespace mini {

// Every hook of the toolkit empty, so no test sees another's answers.
inline void clearHooks() {
    MiniGTools* t = MiniGTools::getInstance();
    t->isSoundEnabledHook = t->isNativeAdLoadedHook = t->isPopAdLoadedHook = t->isRejectPopAndNativeHook =
        t->isShowRandomPopAvailableHook = nullptr;
    t->showNativeAdHook = nullptr;
    t->hideNativeAdHook = t->showLoadingNativeAdHook = t->showPop1Hook = t->showPop2Hook = t->confirmPop2Hook =
        t->showNormalPopAdHook = t->hidePopAdHook = t->showBannerAdHook = t->hideBannerAdHook = nullptr;
}

} // namespace mini
