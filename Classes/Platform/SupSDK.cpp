/*
 * Passes the game's requests for ads, videos, sharing and the like to Java methods of the host,
 * looked up by name and JNI signature, and keeps the countdown to the online reward. Many of the
 * calls that show ads first check adsAllowed; hiding is passed on regardless. Callbacks are stored
 * before the host is called, and the exit callback comes back through runExitCallback, which
 * NativeCallbacks queues on the game loop. The countdown is loaded at construction, lowered by a
 * scheduled tick and restarted by GetOnlineReward.
 */
#include "Platform/SupSDK.h"

#include "Entity/Permission.h"
#include "Platform/DeviceLanguage.h"
#include "Sup/Utils.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"

#include "host/HostBridge.h"

#include <algorithm>

namespace {

// Holds the time of the last claim as text. Under a new key a stored claim would no longer be
// found, and the reward would be due at once.
constexpr const char* kOnlineRewardKey = "ERecordId_OnlineRewardInfo";
constexpr const char* kTickKey = "TickReward";
constexpr const char* kNoArguments = "()V";
constexpr const char* kTextArgument = "(Ljava/lang/String;)V";
constexpr const char* kRectArguments = "(IIIII)V";

host::HostMethod find(const char* name, const char* signature) {
    return host::HostBridge::instance().findMethod(name, signature);
}

void call(const char* name) {
    find(name, kNoArguments).callVoid();
}

bool ask(const char* name) {
    return find(name, "()Z").callBool();
}

// A null text from a caller is refused with a log line instead of crashing the conversion.
void callWithText(const char* name, const char* text) {
    if (text == nullptr) {
        engine::log("PLATFORM: host call skipped (%s): no text given", name);
        return;
    }
    find(name, kTextArgument).callVoid({std::string(text)});
}

void callWithRect(const char* name, int x, int y, int w, int h, int kind) {
    find(name, kRectArguments).callVoid({x, y, w, h, kind});
}

// Asked at each call, so a changed permission takes effect at the next ad.
bool adsAllowed() {
    return Permission::getInstance()->isEnableShowAd();
}

const char* yesNo(bool value) {
    return value ? "true" : "false";
}

// Two digits for the parts of GetOnlineRewardComingTime; negative counts (a clock set back) show as "00".
std::string twoDigits(int value) {
    // 7 gives "07", 42 gives "42" and -3 gives "00".
    return value < 10 ? "0" + std::to_string(std::max(value, 0)) : std::to_string(value);
}

} // namespace

SupSDK::SupSDK() {
    // Loaded before the tick is scheduled, so the first tick lowers a real value.
    ReadOnlineRewardInfo();
    // Never paused, for the life of the process: the countdown runs while the game loop runs.
    engine::Stage::instance().getScheduler().schedule([this](float dt) { TickReward(dt); }, this, 1.0f,
                                                      engine::Scheduler::RepeatForever, 0.0f, false, kTickKey);
}

SupSDK::~SupSDK() {
    // The scheduled lambda holds this, so it must go before the object does; key and target have
    // to match those given to schedule.
    engine::Stage::instance().getScheduler().unschedule(kTickKey, this);
}

void SupSDK::showBannerAD() {
    if (adsAllowed()) {
        call("showBannerAD");
    }
}

// Not behind adsAllowed: a banner already on screen must still go away once ads are forbidden.
void SupSDK::hideBannerAD() {
    call("hideBannerAD");
}

void SupSDK::showPopAD(const char* tag) {
    if (adsAllowed()) {
        callWithText("showPopAD", tag);
    }
}

void SupSDK::showInterstitialVideoAd(const char* tag) {
    if (adsAllowed()) {
        callWithText("showInterstitialVideoAd", tag);
    }
}

void SupSDK::hideInterestAD() {
    call("hideInterestAD");
}

void SupSDK::showNativeAdWithRect(int x, int y, int w, int h, int kind) {
    if (adsAllowed()) {
        callWithRect("showNativeAdWithRect", x, y, w, h, kind);
    }
}

void SupSDK::showNativeAdWithMessageRect(int x, int y, int w, int h, int kind) {
    if (adsAllowed()) {
        callWithRect("showNativeAdWithMessageRect", x, y, w, h, kind);
    }
}

void SupSDK::showNativeAdRect(int x, int y, int w, int h, int kind) {
    if (adsAllowed()) {
        callWithRect("showNativeAdRect", x, y, w, h, kind);
    }
}

void SupSDK::showOptAD(int x, int y, int w, int h) {
    find("showOptAD", "(IIII)V").callVoid({x, y, w, h});
}

void SupSDK::hideOptAD() {
    call("hideOptAD");
}

void SupSDK::more() {
    call("More");
}

void SupSDK::showOffer() {
    call("showOffer");
}

void SupSDK::comment() {
    call("comment");
}

void SupSDK::showParentsMail() {
    call("showParentsMail");
}

void SupSDK::showPrivacyPolicy() {
    call("showPrivacyPolicy");
}

void SupSDK::shareToEmail(const char* path) {
    callWithText("sendEmail", path);
}

std::string SupSDK::getCaptureImgPath() {
    return find("getCaptureImgPath", "()Ljava/lang/String;").callString();
}

void SupSDK::FlushCapturePicture(const char* path) {
    host::HostMethod method = find("flushCameraEnviroment", kTextArgument);
    engine::log("FlushCapturePicture isHaved = %s", yesNo(method.isFound()));
    if (path == nullptr) {
        engine::log("PLATFORM: host call skipped (flushCameraEnviroment): no text given");
    } else {
        method.callVoid({std::string(path)});
    }
    engine::log("FlushCapturePicture isHaved = %s, end", yesNo(method.isFound()));
}

bool SupSDK::showEmailTip() {
    return ask("isshowEmailTip");
}

bool SupSDK::isLittlegameTip() {
    return ask("isLittlegameTip");
}

bool SupSDK::getIsShowRate() {
    return ask("isShowRate");
}

bool SupSDK::getisIncludeAd() {
    return ask("isIncludeAd");
}

bool SupSDK::getisShowJiLi() {
    return ask("isShowJiLi");
}

bool SupSDK::isNativeWithNgs() {
    return ask("isNativeWithPop");
}

bool SupSDK::hasAwardVideoAd() {
    return ask("hasAwardVideoAd");
}

bool SupSDK::hasAwardINTERSTITIALAd() {
    return ask("hasAwardINTERSTITIALAd");
}

bool SupSDK::hasAwardVideoPropAd() {
    return ask("hasAwardVideoPropAd");
}

bool SupSDK::hasAwardVideoGiftAd() {
    return ask("hasAwardVideoGiftAd");
}

bool SupSDK::hasAwardINTERSTITIALGiftAd() {
    return ask("hasAwardINTERSTITIALGiftAd");
}

bool SupSDK::canPlayVideo() {
    // Stops at the first no, so the host is asked about a ready video only when ads are included
    // and getisShowJiLi agrees.
    return getisIncludeAd() && getisShowJiLi() && hasAwardVideoPropAd();
}

void SupSDK::PlayVideoAD(Callback onSuccess, Callback onFail) {
    // Stored before the host is called. The success slot is shared with ShowGift, PlayVideoPropAD,
    // playVideoGiftAD and showGiftAD, so a new request replaces the callback of an earlier one.
    m_videoSuccess = std::move(onSuccess);
    m_videoFail = std::move(onFail);
    host::HostMethod method = find("playVideoAD", kNoArguments);
    engine::log("---playVideoAD isHaved = %s", yesNo(method.isFound()));
    method.callVoid();
}

void SupSDK::ShowGift(Callback onSuccess, Callback) {
    m_videoSuccess = std::move(onSuccess);
    call("showGift");
}

void SupSDK::PlayVideoPropAD(Callback onSuccess, Callback onFail) {
    m_videoSuccess = std::move(onSuccess);
    m_videoFail = std::move(onFail);
    call("PlayVideoPropAD");
}

void SupSDK::playVideoGiftAD(Callback onSuccess, Callback onFail) {
    m_videoSuccess = std::move(onSuccess);
    m_videoFail = std::move(onFail);
    host::HostMethod method = find("playVideoGiftAD", kNoArguments);
    engine::log("---playVideoAD isHaved = %s", yesNo(method.isFound()));
    method.callVoid();
}

void SupSDK::showGiftAD(Callback onSuccess, Callback) {
    m_videoSuccess = std::move(onSuccess);
    call("showGiftAD");
}

void SupSDK::exitAD(Callback onDone) {
    // Kept before the call: a host whose exit flow ends at once reports back from inside it.
    m_exitCallback = std::move(onDone);
    call("exitAD");
}

void SupSDK::runExitCallback() {
    // exitAD may have stored an empty callback. A callback stays stored after it has run, so a
    // second report from the host runs it again.
    if (m_exitCallback) {
        m_exitCallback();
    }
}

std::string SupSDK::getGameLanguage() {
    return DeviceLanguage::get() == "zh" ? "Minigames_ch/" : "Minigames_en/";
}

void SupSDK::showFullAD() {
    if (adsAllowed()) {
        call("showFullAD");
    }
}

void SupSDK::showPopADBegin() {
    if (adsAllowed()) {
        // The host knows this pair as showSuccessAdBegin and showSuccessAdEnd; the lookup goes by
        // those strings, not by the method names here.
        call("showSuccessAdBegin");
    }
}

void SupSDK::showPopADEnd() {
    if (adsAllowed()) {
        call("showSuccessAdEnd");
    }
}

void SupSDK::showNativeAd() {
    if (adsAllowed()) {
        call("showNativeAd");
    }
}

void SupSDK::showNativeAdForLoading() {
    if (adsAllowed()) {
        call("showNativeAdForLoading");
    }
}

void SupSDK::hideNativeAd() {
    call("hideNativeAd");
}

void SupSDK::gamePause() {
    call("gamePause");
}

void SupSDK::gameAgain() {
    call("gameAgain");
}

bool SupSDK::canShowOptAD() {
    return ask("canShowOptAD");
}

bool SupSDK::isNetworkAvailable() {
    host::HostMethod method = find("isNetworkAvailable", "()Z");
    engine::log("isNetworkAvailable isHaved = %s", yesNo(method.isFound()));
    return method.callBool();
}

bool SupSDK::getGift() {
    host::HostMethod method = find("getGift", "()Z");
    engine::log("getGift isHaved = %s", yesNo(method.isFound()));
    return method.callBool();
}

bool SupSDK::getOfferType() {
    return ask("giftType");
}

void SupSDK::playVideo() {
    call("playRewardVideo");
}

bool SupSDK::canPlayVideoGift() {
    return ask("canPlayVideoGift");
}

void SupSDK::playVideoGift() {
    call("playVideoGift");
}

bool SupSDK::getFacebookType() {
    return ask("getFacebookType");
}

bool SupSDK::isFindGooglePlay() {
    return ask("checkPlayServices");
}

bool SupSDK::haveDevAd() {
    return ask("isDevAdSwitch");
}

void SupSDK::clickDevAd() {
    call("devAdClick");
}

bool SupSDK::isSubmitCheckEnviorment() {
    return ask("canGoolge");
}

bool SupSDK::hasFacebook() {
    return ask("hasFacebook");
}

void SupSDK::showFacebook() {
    call("showFacebook");
}

void SupSDK::showUmEvent(const char* name) {
    callWithText("censusEventTimes", name);
}

void SupSDK::share(const char*) {
    call("share");
}

bool SupSDK::isShareTip() {
    return ask("isShareTip");
}

bool SupSDK::showAdTip() {
    return ask("isShowAdTip");
}

bool SupSDK::getIsShowADTip() {
    return ask("isShowAdTip");
}

void SupSDK::ExitADComplte() {
    call("exitADComplete");
}

// Does nothing; only the overload with a tag reaches the host.
void SupSDK::showPopAD() {}

void SupSDK::shareToFacebook(const char*) {}

void SupSDK::showInterstitialGift() {}

// A fixed answer that does not consult the host, like haveNativeAd, haveNativeAdLoad and isPhone
// below.
bool SupSDK::hasInterstitialGift() {
    return false;
}

bool SupSDK::haveNativeAd() {
    return false;
}

bool SupSDK::haveNativeAdLoad() {
    return false;
}

bool SupSDK::isPhone() {
    return true;
}

bool SupSDK::IsOnlineRewardComing() const {
    // Zero counts as due, and so do the values below it that TickReward can leave until its next
    // run.
    return m_onlineRewardSeconds <= 0.0f;
}

std::string SupSDK::GetOnlineRewardComingTime() const {
    // The fraction is cut off, so 0.9 s shows "00:00" while the reward is not yet due. Whole hours
    // are dropped: 3725 s leaves 125, shown as "02:05".
    int seconds = static_cast<int>(m_onlineRewardSeconds);
    return twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 3600 % 60);
}

void SupSDK::GetOnlineReward(const Callback& action) {
    if (!IsOnlineRewardComing()) {
        return;
    }
    m_onlineRewardStamp = Utils::getSystemTimeFormatForDay();
    SaveOnlineRewardInfo();
    m_onlineRewardSeconds = static_cast<float>(m_onlineRewardInterval);
    // Runs last, with the claim saved and the countdown full again, so a nested GetOnlineReward
    // from inside action finds nothing due.
    if (action) {
        action();
    }
}

void SupSDK::ReadOnlineRewardInfo() {
    std::string stamp = engine::SettingsStore::instance().getString(kOnlineRewardKey);
    // Sets the interval first, as the branches below compute from it.
    ResetOnlineRewardComingSecond();
    // No claim stored yet: the reward is due at once.
    if (stamp.empty()) {
        m_onlineRewardSeconds = 0.0f;
        return;
    }
    long long elapsed = Utils::getSecondDistanceDate(stamp, 0);
    // A stamp in the future, from a clock set back, costs the full wait and no more: subtracting
    // -100 would give the interval plus 100.
    if (elapsed < 0) {
        m_onlineRewardSeconds = static_cast<float>(m_onlineRewardInterval);
    } else if (elapsed > m_onlineRewardInterval) {
        m_onlineRewardSeconds = 0.0f;
    } else {
        // Time spent with the game closed counts. With an interval of 1800 and 600 elapsed, 1200 s
        // would remain; elapsed equal to the interval gives 0.
        m_onlineRewardSeconds = static_cast<float>(m_onlineRewardInterval - elapsed);
    }
}

void SupSDK::SaveOnlineRewardInfo() {
    engine::SettingsStore::instance().setString(kOnlineRewardKey, Utils::getSystemTimeFormatForDay());
}

void SupSDK::ResetOnlineRewardComingSecond() {
    m_onlineRewardInterval = kOnlineRewardInterval;
}

void SupSDK::TickReward(float dt) {
    // The subtraction may overshoot: 0.4 less a dt of 1.0 leaves -0.6, which the next tick sets to
    // 0.
    if (m_onlineRewardSeconds <= 0.0f) {
        m_onlineRewardSeconds = 0.0f;
    } else {
        m_onlineRewardSeconds -= dt;
    }
}
