/*
 * Checks SupSDK against a recording host and a fixed clock. One half covers host calls: an
 * operation looks up a host method by name and signature, passes its arguments and returns the
 * answer, or falls back to a default if there is no host. The other half covers the online reward,
 * a 120 second wait that starts at a claim, is stored as a time stamp, goes down with TickReward()
 * and is worked out anew from the stamp by ReadOnlineRewardInfo(). The SDK object is shared
 * between tests, so SetUp brings its reward state back to a first start.
 */
#include "Platform/SupSDK.h"

#include "Platform/DeviceLanguage.h"

#include "../Entity/TableFixtures.h"

#include "host/HostBridge.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include "engine/core/Clock.h"
#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

using engine::Clock;

namespace {

// Holds the stamp of the last claim; with the key absent the reward is ready at once.
constexpr const char* kOnlineRewardKey = "ERecordId_OnlineRewardInfo";

int64_t localTime(int year, int month, int day, int hour, int minute, int second) {
    return Clock::fromLocalTime({year, month, day, hour, minute, second});
}

class SupSDKTest : public testing::Test {
protected:
    void SetUp() override {
        fixtures::useTestDataFolder();
        // Both keys have to go before the read below: a stored stamp could start the test in the
        // middle of a wait, and a stored ad permission could silence the show calls.
        engine::SettingsStore::instance().removeKey(kOnlineRewardKey);
        engine::SettingsStore::instance().removeKey("Enum_SaveID_IsShowAd");
        Clock::instance().setFixed(localTime(2016, 2, 15, 10, 0, 0));
        host::HostBridge::instance().setHost(&m_host);
        m_sdk = SupSDK::instance();
        // Reloads the countdown now that the key is gone. Without this the shared object would
        // keep the wait left by an earlier test.
        m_sdk->ReadOnlineRewardInfo();
    }
    void TearDown() override {
        // m_host is destroyed with the fixture, so the bridge must let go of it here.
        host::HostBridge::instance().setHost(nullptr);
        engine::SettingsStore::instance().removeKey(kOnlineRewardKey);
        engine::SettingsStore::instance().removeKey("Enum_SaveID_IsShowAd");
        Clock::instance().setReal();
    }

    // A claim at `claim`, then a restart of the game at `restart` (both in local time).
    void claimAndRestart(int64_t claim, int64_t restart) {
        // Without this the read would find the claim of the previous case and might still be
        // waiting, and GetOnlineReward() does nothing during a wait.
        engine::SettingsStore::instance().removeKey(kOnlineRewardKey);
        Clock::instance().setFixed(claim);
        m_sdk->ReadOnlineRewardInfo();
        m_sdk->GetOnlineReward({});
        Clock::instance().setFixed(restart);
        // This second read stands for the restart: it derives the remaining time from the stored
        // stamp and the clock, now set to `restart`.
        m_sdk->ReadOnlineRewardInfo();
    }

    RecordingHost m_host;
    SupSDK* m_sdk = nullptr;
};

// One row ties an SDK operation to what the host must see. The names can differ: more() reaches
// More, showPopADBegin() reaches showSuccessAdBegin, and FlushCapturePicture() reaches
// flushCameraEnviroment. share() takes a text, but its host call carries none.
struct HostCall {
    const char* operation;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    void (*run)(SupSDK&);
    // Method name, a space and the JNI signature: "(IIIII)V" takes five ints and returns nothing,
    // "()Z" returns a boolean, and "Ljava/lang/String;" is a string.
    const char* lookUp;
    const char* call;
};

// Every host operation with the method and signature it must reach and the arguments it passes.
const HostCall kHostCalls[] = {
    {"showBannerAD", [](SupSDK& s) { s.showBannerAD(); }, "showBannerAD ()V", "showBannerAD()"},
    {"hideBannerAD", [](SupSDK& s) { s.hideBannerAD(); }, "hideBannerAD ()V", "hideBannerAD()"},
    {"showPopAD", [](SupSDK& s) { s.showPopAD("loading"); }, "showPopAD (Ljava/lang/String;)V",
     "showPopAD(\"loading\")"},
    {"showInterstitialVideoAd", [](SupSDK& s) { s.showInterstitialVideoAd("house"); },
     "showInterstitialVideoAd (Ljava/lang/String;)V", "showInterstitialVideoAd(\"house\")"},
    {"hideInterestAD", [](SupSDK& s) { s.hideInterestAD(); }, "hideInterestAD ()V", "hideInterestAD()"},
    {"showNativeAdWithRect", [](SupSDK& s) { s.showNativeAdWithRect(-1, 2, 3, 4, 0); }, "showNativeAdWithRect (IIIII)V",
     "showNativeAdWithRect(-1, 2, 3, 4, 0)"},
    {"showNativeAdWithMessageRect", [](SupSDK& s) { s.showNativeAdWithMessageRect(1, -1, 3, 4, 5); },
     "showNativeAdWithMessageRect (IIIII)V", "showNativeAdWithMessageRect(1, -1, 3, 4, 5)"},
    {"showNativeAdRect", [](SupSDK& s) { s.showNativeAdRect(10, 20, 300, 400, 0); }, "showNativeAdRect (IIIII)V",
     "showNativeAdRect(10, 20, 300, 400, 0)"},
    {"showOptAD", [](SupSDK& s) { s.showOptAD(1, 2, 3, 4); }, "showOptAD (IIII)V", "showOptAD(1, 2, 3, 4)"},
    {"hideOptAD", [](SupSDK& s) { s.hideOptAD(); }, "hideOptAD ()V", "hideOptAD()"},
    {"more", [](SupSDK& s) { s.more(); }, "More ()V", "More()"},
    {"showOffer", [](SupSDK& s) { s.showOffer(); }, "showOffer ()V", "showOffer()"},
    {"comment", [](SupSDK& s) { s.comment(); }, "comment ()V", "comment()"},
    {"showParentsMail", [](SupSDK& s) { s.showParentsMail(); }, "showParentsMail ()V", "showParentsMail()"},
    {"showPrivacyPolicy", [](SupSDK& s) { s.showPrivacyPolicy(); }, "showPrivacyPolicy ()V", "showPrivacyPolicy()"},
    {"shareToEmail", [](SupSDK& s) { s.shareToEmail("/data/photo-1.png"); }, "sendEmail (Ljava/lang/String;)V",
     "sendEmail(\"/data/photo-1.png\")"},
    {"getCaptureImgPath", [](SupSDK& s) { (void)s.getCaptureImgPath(); }, "getCaptureImgPath ()Ljava/lang/String;",
     "getCaptureImgPath()"},
    {"FlushCapturePicture", [](SupSDK& s) { s.FlushCapturePicture("/data/photo-1.png"); },
     "flushCameraEnviroment (Ljava/lang/String;)V", "flushCameraEnviroment(\"/data/photo-1.png\")"},
    {"showEmailTip", [](SupSDK& s) { (void)s.showEmailTip(); }, "isshowEmailTip ()Z", "isshowEmailTip()"},
    {"isLittlegameTip", [](SupSDK& s) { (void)s.isLittlegameTip(); }, "isLittlegameTip ()Z", "isLittlegameTip()"},
    {"getIsShowRate", [](SupSDK& s) { (void)s.getIsShowRate(); }, "isShowRate ()Z", "isShowRate()"},
    {"getisIncludeAd", [](SupSDK& s) { (void)s.getisIncludeAd(); }, "isIncludeAd ()Z", "isIncludeAd()"},
    {"getisShowJiLi", [](SupSDK& s) { (void)s.getisShowJiLi(); }, "isShowJiLi ()Z", "isShowJiLi()"},
    {"isNativeWithNgs", [](SupSDK& s) { (void)s.isNativeWithNgs(); }, "isNativeWithPop ()Z", "isNativeWithPop()"},
    {"hasAwardVideoAd", [](SupSDK& s) { (void)s.hasAwardVideoAd(); }, "hasAwardVideoAd ()Z", "hasAwardVideoAd()"},
    {"hasAwardINTERSTITIALAd", [](SupSDK& s) { (void)s.hasAwardINTERSTITIALAd(); }, "hasAwardINTERSTITIALAd ()Z",
     "hasAwardINTERSTITIALAd()"},
    {"hasAwardVideoPropAd", [](SupSDK& s) { (void)s.hasAwardVideoPropAd(); }, "hasAwardVideoPropAd ()Z",
     "hasAwardVideoPropAd()"},
    {"hasAwardVideoGiftAd", [](SupSDK& s) { (void)s.hasAwardVideoGiftAd(); }, "hasAwardVideoGiftAd ()Z",
     "hasAwardVideoGiftAd()"},
    {"hasAwardINTERSTITIALGiftAd", [](SupSDK& s) { (void)s.hasAwardINTERSTITIALGiftAd(); },
     "hasAwardINTERSTITIALGiftAd ()Z", "hasAwardINTERSTITIALGiftAd()"},
    {"PlayVideoAD", [](SupSDK& s) { s.PlayVideoAD({}, {}); }, "playVideoAD ()V", "playVideoAD()"},
    {"ShowGift", [](SupSDK& s) { s.ShowGift({}, {}); }, "showGift ()V", "showGift()"},
    {"PlayVideoPropAD", [](SupSDK& s) { s.PlayVideoPropAD({}, {}); }, "PlayVideoPropAD ()V", "PlayVideoPropAD()"},
    {"playVideoGiftAD", [](SupSDK& s) { s.playVideoGiftAD({}, {}); }, "playVideoGiftAD ()V", "playVideoGiftAD()"},
    {"showGiftAD", [](SupSDK& s) { s.showGiftAD({}, {}); }, "showGiftAD ()V", "showGiftAD()"},
    {"exitAD", [](SupSDK& s) { s.exitAD({}); }, "exitAD ()V", "exitAD()"},
    {"showFullAD", [](SupSDK& s) { s.showFullAD(); }, "showFullAD ()V", "showFullAD()"},
    {"showPopADBegin", [](SupSDK& s) { s.showPopADBegin(); }, "showSuccessAdBegin ()V", "showSuccessAdBegin()"},
    {"showPopADEnd", [](SupSDK& s) { s.showPopADEnd(); }, "showSuccessAdEnd ()V", "showSuccessAdEnd()"},
    {"showNativeAd", [](SupSDK& s) { s.showNativeAd(); }, "showNativeAd ()V", "showNativeAd()"},
    {"showNativeAdForLoading", [](SupSDK& s) { s.showNativeAdForLoading(); }, "showNativeAdForLoading ()V",
     "showNativeAdForLoading()"},
    {"hideNativeAd", [](SupSDK& s) { s.hideNativeAd(); }, "hideNativeAd ()V", "hideNativeAd()"},
    {"gamePause", [](SupSDK& s) { s.gamePause(); }, "gamePause ()V", "gamePause()"},
    {"gameAgain", [](SupSDK& s) { s.gameAgain(); }, "gameAgain ()V", "gameAgain()"},
    {"canShowOptAD", [](SupSDK& s) { (void)s.canShowOptAD(); }, "canShowOptAD ()Z", "canShowOptAD()"},
    {"isNetworkAvailable", [](SupSDK& s) { (void)s.isNetworkAvailable(); }, "isNetworkAvailable ()Z",
     "isNetworkAvailable()"},
    {"getGift", [](SupSDK& s) { (void)s.getGift(); }, "getGift ()Z", "getGift()"},
    {"getOfferType", [](SupSDK& s) { (void)s.getOfferType(); }, "giftType ()Z", "giftType()"},
    {"playVideo", [](SupSDK& s) { s.playVideo(); }, "playRewardVideo ()V", "playRewardVideo()"},
    {"canPlayVideoGift", [](SupSDK& s) { (void)s.canPlayVideoGift(); }, "canPlayVideoGift ()Z", "canPlayVideoGift()"},
    {"playVideoGift", [](SupSDK& s) { s.playVideoGift(); }, "playVideoGift ()V", "playVideoGift()"},
    {"getFacebookType", [](SupSDK& s) { (void)s.getFacebookType(); }, "getFacebookType ()Z", "getFacebookType()"},
    {"isFindGooglePlay", [](SupSDK& s) { (void)s.isFindGooglePlay(); }, "checkPlayServices ()Z", "checkPlayServices()"},
    {"haveDevAd", [](SupSDK& s) { (void)s.haveDevAd(); }, "isDevAdSwitch ()Z", "isDevAdSwitch()"},
    {"clickDevAd", [](SupSDK& s) { s.clickDevAd(); }, "devAdClick ()V", "devAdClick()"},
    {"isSubmitCheckEnviorment", [](SupSDK& s) { (void)s.isSubmitCheckEnviorment(); }, "canGoolge ()Z", "canGoolge()"},
    {"hasFacebook", [](SupSDK& s) { (void)s.hasFacebook(); }, "hasFacebook ()Z", "hasFacebook()"},
    {"showFacebook", [](SupSDK& s) { s.showFacebook(); }, "showFacebook ()V", "showFacebook()"},
    {"showUmEvent", [](SupSDK& s) { s.showUmEvent("level"); }, "censusEventTimes (Ljava/lang/String;)V",
     "censusEventTimes(\"level\")"},
    {"share", [](SupSDK& s) { s.share("look at me"); }, "share ()V", "share()"},
    {"isShareTip", [](SupSDK& s) { (void)s.isShareTip(); }, "isShareTip ()Z", "isShareTip()"},
    {"showAdTip", [](SupSDK& s) { (void)s.showAdTip(); }, "isShowAdTip ()Z", "isShowAdTip()"},
    {"getIsShowADTip", [](SupSDK& s) { (void)s.getIsShowADTip(); }, "isShowAdTip ()Z", "isShowAdTip()"},
    {"ExitADComplte", [](SupSDK& s) { s.ExitADComplte(); }, "exitADComplete ()V", "exitADComplete()"},
};

} // namespace

TEST_F(SupSDKTest, EachOperationReachesItsHostMethodWithItsArguments) {
    for (const HostCall& c : kHostCalls) {
        SCOPED_TRACE(c.operation);
        // Both records are emptied for each row because the whole vectors are compared below,
        // which also shows that an operation makes exactly one look-up and one call.
        m_host.lookUps.clear();
        m_host.calls.clear();
        c.run(*m_sdk);
        EXPECT_EQ(m_host.lookUps, std::vector<std::string>{c.lookUp});
        EXPECT_EQ(m_host.calls, std::vector<std::string>{c.call});
    }
}

TEST_F(SupSDKTest, EveryOperationGivesItsDefaultWithoutAHost) {
    host::HostBridge::instance().setHost(nullptr);
    for (const HostCall& c : kHostCalls) {
        // The loop only has to get through; the values are checked below for one boolean, one
        // combined query and one text.
        c.run(*m_sdk);
    }
    EXPECT_FALSE(m_sdk->getisIncludeAd());
    EXPECT_FALSE(m_sdk->canPlayVideo());
    EXPECT_EQ(m_sdk->getCaptureImgPath(), "");
}

TEST_F(SupSDKTest, QueriesReturnTheHostsAnswer) {
    // Answers are keyed by the host's method name, so getIsShowRate() is fed through isShowRate.
    // isshowEmailTip is left out and comes back false.
    m_host.answers = {{"isShowRate", true}, {"isLittlegameTip", true}};
    m_host.texts = {{"getCaptureImgPath", "/data/gallery/photo-7.png"}};
    EXPECT_TRUE(m_sdk->getIsShowRate());
    EXPECT_TRUE(m_sdk->isLittlegameTip());
    EXPECT_FALSE(m_sdk->showEmailTip());
    EXPECT_EQ(m_sdk->getCaptureImgPath(), "/data/gallery/photo-7.png");
}

TEST_F(SupSDKTest, OperationsWithoutAHostCallAskNothing) {
    // This overload takes no text; the one with a text does reach the host.
    m_sdk->showPopAD();
    m_sdk->shareToFacebook("/data/photo-1.png");
    m_sdk->showInterstitialGift();
    EXPECT_FALSE(m_sdk->hasInterstitialGift());
    EXPECT_FALSE(m_sdk->haveNativeAd());
    EXPECT_FALSE(m_sdk->haveNativeAdLoad());
    EXPECT_TRUE(m_sdk->isPhone());
    // Not even a look-up is made, so isPhone() answers true without asking the host.
    EXPECT_TRUE(m_host.lookUps.empty());
}

TEST_F(SupSDKTest, AdPermissionOffSilencesOnlyTheAdsAllowedCalls) {
    // Only an explicit false turns the ads off: the other tests run with the key absent and their
    // show calls go through.
    engine::SettingsStore::instance().setBool("Enum_SaveID_IsShowAd", false);
    m_sdk->showBannerAD();
    m_sdk->showPopAD("back");
    m_sdk->showInterstitialVideoAd("pause");
    m_sdk->showNativeAdWithRect(1, 2, 3, 4, 0);
    m_sdk->showNativeAdWithMessageRect(1, 2, 3, 4, 0);
    m_sdk->showNativeAdRect(1, 2, 3, 4, 0);
    m_sdk->showFullAD();
    m_sdk->showPopADBegin();
    m_sdk->showPopADEnd();
    m_sdk->showNativeAd();
    m_sdk->showNativeAdForLoading();
    // Look-ups are checked and not just calls, as the permission is tested before the host is
    // touched.
    EXPECT_TRUE(m_host.lookUps.empty());

    m_sdk->hideBannerAD();
    m_sdk->hideOptAD();
    m_sdk->showOptAD(1, 2, 3, 4);
    // Hiding still works with ads off, and showOptAD() is not bound to the permission.
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"hideBannerAD()", "hideOptAD()", "showOptAD(1, 2, 3, 4)"}));
}

TEST_F(SupSDKTest, CanPlayVideoStopsAtTheFirstNo) {
    struct Case {
        bool includeAd, showJiLi, propVideo;
        bool result;
        std::vector<std::string> asked;
    };
    // `asked` fixes the order: isIncludeAd, then isShowJiLi, then hasAwardVideoPropAd. In the
    // second row isShowJiLi says no, so hasAwardVideoPropAd is not asked although it would say
    // yes.
    const Case cases[] = {
        {false, true, true, false, {"isIncludeAd()"}},
        {true, false, true, false, {"isIncludeAd()", "isShowJiLi()"}},
        {true, true, false, false, {"isIncludeAd()", "isShowJiLi()", "hasAwardVideoPropAd()"}},
        {true, true, true, true, {"isIncludeAd()", "isShowJiLi()", "hasAwardVideoPropAd()"}},
    };
    for (const Case& c : cases) {
        m_host.calls.clear();
        m_host.answers = {
            {"isIncludeAd", c.includeAd}, {"isShowJiLi", c.showJiLi}, {"hasAwardVideoPropAd", c.propVideo}};
        EXPECT_EQ(m_sdk->canPlayVideo(), c.result);
        EXPECT_EQ(m_host.calls, c.asked);
    }
}

TEST_F(SupSDKTest, VideoCallbacksAreKeptButNeverCalled) {
    int called = 0;
    auto count = [&called] { ++called; };
    m_sdk->PlayVideoAD(count, count);
    m_sdk->ShowGift(count, count);
    m_sdk->PlayVideoPropAD(count, count);
    m_sdk->playVideoGiftAD(count, count);
    m_sdk->showGiftAD(count, count);
    // Ten functions were handed over in five calls, and none of them runs during those calls.
    EXPECT_EQ(called, 0);
}

TEST_F(SupSDKTest, ExitCallbackRunsWhenTheHostReportsTheEndOfItsExitFlow) {
    int done = 0;
    m_sdk->exitAD([&done] { ++done; });
    // exitAD() does not run the function itself; that is left to runExitCallback().
    EXPECT_EQ(done, 0);
    m_sdk->runExitCallback();
    EXPECT_EQ(done, 1);
    // The empty function replaces the counting one. If the old one were kept, the next run would
    // bring done to 2.
    m_sdk->exitAD({});
    m_sdk->runExitCallback();
    EXPECT_EQ(done, 1);
}

TEST_F(SupSDKTest, NullTextIsRefusedWithALogLine) {
    support::LogCapture log;
    m_sdk->showPopAD(nullptr);
    m_sdk->shareToEmail(nullptr);
    m_sdk->FlushCapturePicture(nullptr);
    EXPECT_TRUE(m_host.calls.empty());
    // The line names the host method, sendEmail, and not the SDK's shareToEmail().
    EXPECT_TRUE(log.contains("PLATFORM: host call skipped (sendEmail): no text given"));
}

TEST_F(SupSDKTest, DiagnosticsSayWhetherTheLookUpSucceeded) {
    // The recording host fails the look-up for these names. playVideoGiftAD() logs under the same
    // text as PlayVideoAD(), so the true line comes from the first operation and the false line
    // from the second.
    m_host.missing = {"playVideoGiftAD", "flushCameraEnviroment", "getGift"};
    support::LogCapture log;
    m_sdk->PlayVideoAD({}, {});
    m_sdk->playVideoGiftAD({}, {});
    m_sdk->FlushCapturePicture("/data/photo-1.png");
    (void)m_sdk->isNetworkAvailable();
    (void)m_sdk->getGift();
    std::vector<std::string> expected = {
        "---playVideoAD isHaved = true",       "---playVideoAD isHaved = false",
        "FlushCapturePicture isHaved = false", "FlushCapturePicture isHaved = false, end",
        "isNetworkAvailable isHaved = true",   "getGift isHaved = false"};
    for (const std::string& line : expected) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(SupSDKTest, MiniGameFolderFollowsTheDeviceLanguage) {
    // zh_TW counts as zh and picks Minigames_ch/, while "de" shows that a language without a
    // folder of its own falls back to Minigames_en/.
    const std::pair<const char*, const char*> languages[] = {
        {"zh", "Minigames_ch/"}, {"zh_TW", "Minigames_ch/"}, {"en", "Minigames_en/"}, {"de", "Minigames_en/"}};
    for (const auto& [language, folder] : languages) {
        DeviceLanguage::set(language);
        EXPECT_EQ(m_sdk->getGameLanguage(), folder) << language;
    }
    // The fixture does not reset the chosen language, so the test does it itself.
    DeviceLanguage::set("");
    EXPECT_TRUE(m_host.lookUps.empty());
}

TEST_F(SupSDKTest, FirstStartHasTheOnlineRewardReady) {
    EXPECT_TRUE(m_sdk->IsOnlineRewardComing());
    EXPECT_EQ(m_sdk->GetOnlineRewardComingTime(), "00:00");
}

TEST_F(SupSDKTest, RestartCountsTheTimeSinceTheStoredClaim) {
    struct Case {
        const char* name;
        int64_t claim;
        int64_t restart;
        float remaining;
        const char* text;
    };
    // The remaining time is 120 minus the elapsed seconds, held between 0 and 120: 60 s leaves 60,
    // 180 s leaves 0, and an hour back leaves the full 120. Across a year end the year counts as
    // 365 days and days count from 0. From 31 December 2014 (day 364) that is 1 day less 86360 s,
    // so 40 s have passed and 80 remain. From 31 December 2016 (day 365) it is 0 days less 86360
    // s, which is negative and leaves 120.
    const Case cases[] = {
        {"a minute later", localTime(2016, 5, 3, 10, 0, 0), localTime(2016, 5, 3, 10, 1, 0), 60.0f, "01:00"},
        {"119 s later", localTime(2016, 5, 3, 10, 0, 0), localTime(2016, 5, 3, 10, 1, 59), 1.0f, "00:01"},
        {"three minutes later", localTime(2016, 5, 3, 10, 0, 0), localTime(2016, 5, 3, 10, 3, 0), 0.0f, "00:00"},
        {"across a year end", localTime(2014, 12, 31, 23, 59, 30), localTime(2015, 1, 1, 0, 0, 10), 80.0f, "01:20"},
        // Day 365 of a leap year against a year of 365 days: the distance comes out negative.
        {"across a leap year end", localTime(2016, 12, 31, 23, 59, 30), localTime(2017, 1, 1, 0, 0, 10), 120.0f,
         "02:00"},
        {"clock set back", localTime(2016, 5, 3, 10, 0, 0), localTime(2016, 5, 3, 9, 0, 0), 120.0f, "02:00"},
        {"a day later", localTime(2016, 5, 3, 10, 0, 0), localTime(2016, 5, 4, 10, 0, 0), 0.0f, "00:00"},
    };
    for (const Case& c : cases) {
        claimAndRestart(c.claim, c.restart);
        EXPECT_EQ(m_sdk->getOnlineRewardSeconds(), c.remaining) << c.name;
        EXPECT_EQ(m_sdk->GetOnlineRewardComingTime(), c.text) << c.name;
        EXPECT_EQ(m_sdk->IsOnlineRewardComing(), c.remaining <= 0.0f) << c.name;
    }
}

TEST_F(SupSDKTest, ClaimStampsAndStoresItAndRestartsTheCountdown) {
    int paid = 0;
    // The clock goes back from 10:00, but the reward became ready with the read in SetUp, so the
    // claim still goes through.
    Clock::instance().setFixed(localTime(2016, 2, 15, 8, 30, 5));
    m_sdk->GetOnlineReward([&paid] { ++paid; });

    EXPECT_EQ(paid, 1);
    // The stamp is the year, the day of the year counted from 0, then hours, minutes and seconds:
    // 15 February is day 31 + 14 = 45, which gives 2016 045 08 30 05.
    EXPECT_EQ(m_sdk->getOnlineRewardStamp(), "2016045083005");
    EXPECT_EQ(engine::SettingsStore::instance().getString(kOnlineRewardKey), "2016045083005");
    EXPECT_FALSE(m_sdk->IsOnlineRewardComing());
    EXPECT_EQ(m_sdk->GetOnlineRewardComingTime(), "02:00");
}

TEST_F(SupSDKTest, ClaimWhileWaitingDoesNothing) {
    Clock::instance().setFixed(localTime(2016, 2, 15, 8, 30, 5));
    m_sdk->GetOnlineReward({}); // an empty action still claims
    ASSERT_EQ(engine::SettingsStore::instance().getString(kOnlineRewardKey), "2016045083005");

    int paid = 0;
    Clock::instance().setFixed(localTime(2016, 2, 15, 8, 31, 0));
    // Moving the clock does not shorten the countdown by itself; the tick does. 120 - 55 = 65 s
    // remain, shown as 01:05 below.
    m_sdk->TickReward(55.0f);
    m_sdk->GetOnlineReward([&paid] { ++paid; });

    EXPECT_EQ(paid, 0);
    // An accepted claim would have stored 2016045083100 here.
    EXPECT_EQ(engine::SettingsStore::instance().getString(kOnlineRewardKey), "2016045083005");
    EXPECT_EQ(m_sdk->getOnlineRewardStamp(), "2016045083005");
    EXPECT_EQ(m_sdk->GetOnlineRewardComingTime(), "01:05");
}

TEST_F(SupSDKTest, TicksCountDownAndClampAtZero) {
    m_sdk->GetOnlineReward({});
    struct Step {
        float dt;
        const char* text;
        bool available;
    };
    // The time left runs 120, 119.5, 70, 10, 9, 0.5, -0.5. The text drops the fraction, so 119.5 s
    // shows as 01:59 and 0.5 s as 00:00 while the reward is not ready yet. Readiness therefore has
    // to be asked from IsOnlineRewardComing() and not read off the text.
    const Step steps[] = {
        {0.5f, "01:59", false}, {49.5f, "01:10", false}, {60.0f, "00:10", false},
        {1.0f, "00:09", false}, {8.5f, "00:00", false}, // 0.5 s left: still waiting
        {1.0f, "00:00", true},                          // a little below 0 until the next tick
    };
    for (const Step& step : steps) {
        m_sdk->TickReward(step.dt);
        EXPECT_EQ(m_sdk->GetOnlineRewardComingTime(), step.text) << step.dt;
        EXPECT_EQ(m_sdk->IsOnlineRewardComing(), step.available) << step.dt;
    }
    // The tick that crosses zero is not clamped, so -0.5 s is left at this point.
    EXPECT_LT(m_sdk->getOnlineRewardSeconds(), 0.0f);
    m_sdk->TickReward(1.0f);
    // A tick that starts below zero sets the time to 0 and does not lower it further to -1.5.
    EXPECT_EQ(m_sdk->getOnlineRewardSeconds(), 0.0f);
}
