#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace engine {
class Node;
}

// The mini-games' toolkit: everything they need from the rest of the game (the sound switch, ads) goes
// through its hook slots, which the game fills at launch, and a visit's result goes back through one result
// callback. An empty slot makes its operation do nothing and its query answer false. Made on first use and
// never destroyed; game-loop thread only.
class MiniGTools {
public:
    using Query = std::function<bool()>;
    using Action = std::function<void()>;
    // 0: left the list after playing, 1: quit a won round, 2: left the list without playing.
    using ResultCallback = std::function<void(int result)>;

    [[nodiscard]] static MiniGTools* getInstance();

    Query isSoundEnabledHook;
    Query isNativeAdLoadedHook;
    // The ad's place in world coordinates and its kind.
    std::function<void(engine::Rect, int)> showNativeAdHook;
    Action hideNativeAdHook;
    Action showLoadingNativeAdHook;
    Query isPopAdLoadedHook;
    Action showPop1Hook;
    Action showPop2Hook;
    Action confirmPop2Hook;
    Action showNormalPopAdHook;
    Action hidePopAdHook;
    Action showBannerAdHook;
    Action hideBannerAdHook;
    Query isRejectPopAndNativeHook;
    Query isShowRandomPopAvailableHook;

    void SetResultCallback(ResultCallback callback) { m_resultCallback = std::move(callback); }
    // Leaves the mini-game world: the result callback runs once (it is emptied), then the world's scene
    // pops back to the game's. The games' own sounds and sprite sheets come with the games and are not
    // released here yet.
    void returnGameMainScene(int result);

    [[nodiscard]] bool isSoundEnabled() const { return ask(isSoundEnabledHook); }
    [[nodiscard]] bool isNativeAdLoaded() const { return ask(isNativeAdLoadedHook); }
    [[nodiscard]] bool isPopAdLoaded() const { return ask(isPopAdLoadedHook); }
    [[nodiscard]] bool isRejectPopAndNative() const { return ask(isRejectPopAndNativeHook); }
    [[nodiscard]] bool isShowRandomPopAvailable() const { return ask(isShowRandomPopAvailableHook); }

    // The ad goes over the node's bounding box.
    void showNativeAd(engine::Node* node, int kind);
    void hideNativeAd() const { run(hideNativeAdHook); }
    void showLoadingNativeAd() const { run(showLoadingNativeAdHook); }
    void showPop1() const { run(showPop1Hook); }
    void showPop2() const { run(showPop2Hook); }
    void showPop2AndConfirm() const;
    // The first pop-up now, the second `delay` seconds later; only when the first has a hook.
    void showPopAd(float delay);
    void showNormalPopAd() const { run(showNormalPopAdHook); }
    void hidePopAd() const { run(hidePopAdHook); }
    void showBannerAd() const { run(showBannerAdHook); }
    void hideBannerAd() const { run(hideBannerAdHook); }

private:
    MiniGTools() = default;
    [[nodiscard]] static bool ask(const Query& hook) { return hook && hook(); }
    static void run(const Action& hook) {
        if (hook) {
            hook();
        }
    }

    ResultCallback m_resultCallback;
};
