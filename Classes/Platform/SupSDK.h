#pragma once

#include "Sup/Singleton.h"

#include "engine/core/RefCounted.h"

#include <functional>
#include <string>

// The game's one way to the host activity: every operation looks up a static method of the host by name and
// JNI signature and calls it; a method the host lacks does nothing and gives the default (false, empty text).
// Ad operations marked "ads allowed" act only while Permission::isEnableShowAd() holds. Outcomes of videos
// come back as notifications (see NativeCallbacks), never through the callbacks kept here. The bridge also
// keeps the online-reward countdown of the shop: 120 s after each claim, stamped with the wall clock so that
// it survives restarts, ticked once a second. Game-loop thread only; made on first use, never destroyed.
class SupSDK : public sup::Singleton<SupSDK, engine::RefCounted> {
public:
    using Callback = std::function<void()>;

    static constexpr int kOnlineRewardInterval = 120;

    // Ads allowed.
    void showBannerAD();
    void hideBannerAD();
    // tag: the placement ("loading", "back", ...). Ads allowed.
    void showPopAD(const char* tag);
    void showInterstitialVideoAd(const char* tag);
    void hideInterestAD();
    // Screen pixels as the caller computed them; -1 leaves a value to the host. Ads allowed.
    void showNativeAdWithRect(int x, int y, int w, int h, int kind);
    void showNativeAdWithMessageRect(int x, int y, int w, int h, int kind);
    void showNativeAdRect(int x, int y, int w, int h, int kind);
    void showOptAD(int x, int y, int w, int h);
    void hideOptAD();
    void more();
    void showOffer();
    void comment();
    void showParentsMail();
    void showPrivacyPolicy();
    void shareToEmail(const char* path);
    // Where to save a captured picture; empty when the host has no answer.
    [[nodiscard]] std::string getCaptureImgPath();
    // Tells the host that the picture at path now exists.
    void FlushCapturePicture(const char* path);

    [[nodiscard]] bool showEmailTip();
    [[nodiscard]] bool isLittlegameTip();
    [[nodiscard]] bool getIsShowRate();
    [[nodiscard]] bool getisIncludeAd();
    [[nodiscard]] bool getisShowJiLi();
    [[nodiscard]] bool isNativeWithNgs();
    [[nodiscard]] bool hasAwardVideoAd();
    [[nodiscard]] bool hasAwardINTERSTITIALAd();
    [[nodiscard]] bool hasAwardVideoPropAd();
    [[nodiscard]] bool hasAwardVideoGiftAd();
    [[nodiscard]] bool hasAwardINTERSTITIALGiftAd();
    // The build carries ads, rewarded offers are allowed and a tool-unlock video is ready; asks no further
    // once one answer is false.
    [[nodiscard]] bool canPlayVideo();

    // The videos keep the callbacks they are given (replacing the previous ones) and never call them.
    void PlayVideoAD(Callback onSuccess, Callback onFail);
    void ShowGift(Callback onSuccess, Callback onFail);
    void PlayVideoPropAD(Callback onSuccess, Callback onFail);
    void playVideoGiftAD(Callback onSuccess, Callback onFail);
    void showGiftAD(Callback onSuccess, Callback onFail);
    // The host's exit flow; onDone runs when the host reports gameExitComplete.
    void exitAD(Callback onDone);
    // Runs the callback kept by exitAD, if any (the native gameExitComplete).
    void runExitCallback();

    // "Minigames_ch/" when the device speaks Chinese, else "Minigames_en/".
    [[nodiscard]] std::string getGameLanguage();

    // Pass-through calls no screen uses.
    void showFullAD();
    void showPopADBegin();
    void showPopADEnd();
    void showNativeAd();
    void showNativeAdForLoading();
    void hideNativeAd();
    void gamePause();
    void gameAgain();
    [[nodiscard]] bool canShowOptAD();
    [[nodiscard]] bool isNetworkAvailable();
    [[nodiscard]] bool getGift();
    [[nodiscard]] bool getOfferType();
    void playVideo();
    [[nodiscard]] bool canPlayVideoGift();
    void playVideoGift();
    [[nodiscard]] bool getFacebookType();
    [[nodiscard]] bool isFindGooglePlay();
    [[nodiscard]] bool haveDevAd();
    void clickDevAd();
    [[nodiscard]] bool isSubmitCheckEnviorment();
    [[nodiscard]] bool hasFacebook();
    void showFacebook();
    void showUmEvent(const char* name);
    // The text stays here: the host shares its own.
    void share(const char* text);
    [[nodiscard]] bool isShareTip();
    [[nodiscard]] bool showAdTip();
    [[nodiscard]] bool getIsShowADTip();
    void ExitADComplte();
    // Operations without a host call.
    void showPopAD();
    void shareToFacebook(const char* path);
    void showInterstitialGift();
    [[nodiscard]] bool hasInterstitialGift();
    [[nodiscard]] bool haveNativeAd();
    [[nodiscard]] bool haveNativeAdLoad();
    [[nodiscard]] bool isPhone();

    // Online reward: available when the remaining seconds are 0 or less.
    [[nodiscard]] bool IsOnlineRewardComing() const;
    // The remaining time as MM:SS ("02:00" right after a claim, "00:00" when available).
    [[nodiscard]] std::string GetOnlineRewardComingTime() const;
    // When available: stamps and stores the claim, restarts the countdown and runs action (if any).
    void GetOnlineReward(const Callback& action);
    // Countdown from the stored stamp of the last claim.
    void ReadOnlineRewardInfo();
    void SaveOnlineRewardInfo();
    void ResetOnlineRewardComingSecond();
    // dt in seconds; run once a second by the scheduler.
    void TickReward(float dt);

    [[nodiscard]] float getOnlineRewardSeconds() const { return m_onlineRewardSeconds; }
    [[nodiscard]] const std::string& getOnlineRewardStamp() const { return m_onlineRewardStamp; }

private:
    friend class sup::Singleton<SupSDK, engine::RefCounted>;

    SupSDK();
    ~SupSDK() override;

    Callback m_exitCallback;
    float m_onlineRewardSeconds = 0.0f;
    std::string m_onlineRewardStamp;
    int m_onlineRewardInterval = kOnlineRewardInterval;
    Callback m_videoSuccess;
    Callback m_videoFail;
};
