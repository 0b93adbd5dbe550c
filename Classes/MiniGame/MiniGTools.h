#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
namespace ui {
class Widget;
}
} // namespace engine

// The mini-games' sounds, all under "Minigames/Sound/".
enum EFFECT_MUSIC {
    EFFECT_CAT_FOUND = 0,
    EFFECT_COIN1,
    EFFECT_COIN2,
    EFFECT_DECREASE_TIME,
    EFFECT_INCREASE_TIME,
    EFFECT_ESCAPE,
    EFFECT_HIT1,
    EFFECT_HIT2,
    EFFECT_HIT3,
    EFFECT_HIT4,
    EFFECT_HIT_MOUSE,
    EFFECT_ROPE,
    EFFECT_BUTTON,
    EFFECT_COUNTDOWN,
    EFFECT_GO,
    EFFECT_DAMAGE,
    EFFECT_JUNK,
    MUSIC_CAT_BG,
    MUSIC_FISH_BG,
    MUSIC_MOUSE_BG,
    MUSIC_GAME_WIN,
    MUSIC_GAME_OVER,
    EFFECT_MUSIC_COUNT
};

// One sound of the table: its file under both names (only the ".ogg" one is played) and whether it is
// preloaded as music.
struct _MusicEffect {
    std::string mp3;
    std::string ogg;
    bool isMusic = false;
};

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
    // Leaves the mini-game world: every sound stops, the games' sheets and armatures are let go (the unused
    // textures 0.02 s later), the result callback runs once (it is emptied), then the world's scene pops back
    // to the game's.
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

    [[nodiscard]] static const _MusicEffect& getMusicEffect(EFFECT_MUSIC sound);
    // The engine's id of the effect, or 0 (nothing played) while the sound is switched off.
    unsigned playEffect(EFFECT_MUSIC sound, bool loop = false) const;
    // Replaces the background music; nothing while the sound is switched off.
    void playBgMusic(EFFECT_MUSIC sound, bool loop) const;
    static void stopEffect(unsigned id);
    // `release` also unloads the music that was playing.
    void stopBgMusic(bool release = false);
    void stopAllSound();
    static void preloadAllEffect();
    static void unloadAllEffect();

    // "m:ss"; hours wrap (3600 gives "0:00").
    [[nodiscard]] static std::string intToTime(int seconds);
    [[nodiscard]] static engine::Vec2 toWorldPoint(engine::Node* node);
    [[nodiscard]] static engine::Rect toWorldRect(engine::Node* node);
    // Caches under `name` the animation of the loaded frames prefix01.png up to count - 1 or the first one
    // missing, 0.1 s a frame, played once; false when not even the first is loaded.
    static bool addAnimation(const std::string& prefix, const std::string& name, int count);
    static void removeAnimation(const std::string& name);
    // No touches for 0.5 s, drawn disabled meanwhile: against a second press while the first acts.
    static void delayEnableWidget(engine::ui::Widget* widget);
    // A scene holding the layer, or an empty scene when the layer could not be built.
    [[nodiscard]] static engine::Scene* sceneWith(engine::Node* layer);

private:
    MiniGTools() = default;
    [[nodiscard]] static bool ask(const Query& hook) { return hook && hook(); }
    static void run(const Action& hook) {
        if (hook) {
            hook();
        }
    }

    ResultCallback m_resultCallback;
    mutable std::string m_musicPath; // the background music played last
};
