/*
 * Tests the gold shop's free video offer: ten videos a day, 60 gold for each, and a wait of 120 s
 * between them. The recording host answers whether videos are available and only notes the request
 * to play one, so the tests post the notification for a finished video themselves. The clock is
 * fixed, which makes the daily reset exact, and the wait is moved on by hand with TickReward().
 * The daily count and its reset time are in the settings store, while the wait is kept by the
 * SupSDK singleton and shown by the shop.
 */
#include "GUI/Reward/ShopForm.h"

#include "support/GameTest.h"
#include "support/RecordingHost.h"

#include "GUI/Form/UIFactory.h"
#include "GUI/Reward/BuySuccessForm.h"
#include "Platform/SupSDK.h"

#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "host/HostBridge.h"

#include <algorithm>
#include <string>

namespace {

// The fixed time in seconds; the reset times in the tests are offsets from it. It is below
// 2147483647, so it still fits the store's 32-bit int.
constexpr int64_t kNow = 1798027200;

class ShopFormTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Clock::instance().setFixed(kNow);
        clearKeys({"shop_jili_count", "Enum_SaveID_RewardDateTime", "ERecordId_OnlineRewardInfo"});
        // SupSDK outlives each test, so it has to read its reward state again once the key is
        // cleared; otherwise a wait started by an earlier test would go on.
        SupSDK::instance()->ReadOnlineRewardInfo();
        m_host.answers = {{"isIncludeAd", true}, {"isShowJiLi", true}, {"hasAwardVideoAd", true}};
        host::HostBridge::instance().setHost(&m_host);
        m_player->m_gold = 300;
    }
    void TearDown() override {
        // The host is a member of the fixture and must be detached before it is destroyed. The
        // reward state is then cleared and read again, so no wait passes on to the next test.
        host::HostBridge::instance().setHost(nullptr);
        clearKeys({"ERecordId_OnlineRewardInfo"});
        SupSDK::instance()->ReadOnlineRewardInfo();
        engine::Clock::instance().setReal();
        GameTest::TearDown();
    }

    Form* openShop() {
        Form* shop = UIFactory::instance()->showStoreForm();
        if (shop != nullptr) {
            m_scene->addChild(shop, 5);
            support::runFrames(60);
        }
        return shop;
    }
    static engine::ui::Widget* videoButton(Form* shop) { return findIn<engine::ui::Widget>(shop, "Btn_free_Item2"); }
    static std::string text(Form* shop, const char* name) { return findIn<engine::ui::Text>(shop, name)->getString(); }
    static bool clockShown(Form* shop) { return findIn(shop, "Image_time")->isVisible(); }
    // Counts the requests recorded by the host. No video runs, so a tap alone never leads to a
    // payment.
    int plays() const {
        return static_cast<int>(std::count(m_host.calls.begin(), m_host.calls.end(), "playVideoAD()"));
    }
    void tapVideo(Form* shop) {
        tap(videoButton(shop)->convertToWorldSpaceAR(engine::Vec2{}));
        support::runFrames(20);
    }

    RecordingHost m_host;
};

} // namespace

TEST_F(ShopFormTest, TheFirstOpeningStartsTheDayWithTenVideosAndTheButtonReady) {
    Form* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(text(shop, "Text_pay"), "10");
    EXPECT_FALSE(clockShown(shop));
    EXPECT_TRUE(videoButton(shop)->isTouchEnabled());
    EXPECT_EQ(videoButton(shop)->getColor().r, 255);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // The default of -1 proves that opening the shop wrote the count, rather than just showing
    // ten.
    EXPECT_EQ(store.getInt("shop_jili_count", -1), 10);
    EXPECT_EQ(store.getInt("Enum_SaveID_RewardDateTime", -1), kNow);
    EXPECT_EQ(UIFactory::instance()->showStoreForm(), nullptr); // one shop at a time
}

TEST_F(ShopFormTest, AFinishedVideoPaysSixtyGoldOnceWithTheOverlayAndCountsItOff) {
    Form* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Stays -1 if the notification with the new total never comes.
    int total = -1;
    engine::NotificationCenter::instance().subscribe(this, "TOTAL_GLOB", [&total](engine::RefCounted* object) {
        total = dynamic_cast<engine::IntegerBox*>(object)->getValue();
    });
    tapVideo(shop);
    EXPECT_EQ(plays(), 1);
    EXPECT_TRUE(clockShown(shop));
    EXPECT_EQ(text(shop, "Text_time"), "02:00");
    EXPECT_FALSE(videoButton(shop)->isTouchEnabled());

    engine::NotificationCenter::instance().post("rewardfree");
    // Checked without running a frame, so the payment happens within the post itself: 300 + 60 =
    // 360.
    EXPECT_EQ(total, 360);
    EXPECT_EQ(text(shop, "Text_pay"), "9");
    EXPECT_EQ(engine::SettingsStore::instance().getInt("shop_jili_count", -1), 9);
    support::runFrames(10);
    auto* overlay = dynamic_cast<BuySuccessForm*>(find(WND_BUYSUCCESS));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), shop);
    EXPECT_EQ(overlay->getNumber(), 60);

    // The 120 s wait counts down and a second tap meanwhile plays nothing.
    SupSDK::instance()->TickReward(5.0f);
    // TickReward() shortens the wait, but the label catches up only as frames run.
    support::runFrames(10);
    EXPECT_EQ(text(shop, "Text_time"), SupSDK::instance()->GetOnlineRewardComingTime());
    EXPECT_NE(text(shop, "Text_time"), "02:00");
    // The overlay takes taps anywhere on the screen. Left in place, it would catch the next tap,
    // and the test would not show that the button refuses it.
    overlay->removeFromParent();
    tapVideo(shop);
    EXPECT_EQ(plays(), 1);
    // Once the wait is over the clock goes and the button takes touches again.
    SupSDK::instance()->TickReward(120.0f);
    // Together with the first 5 s this makes 125 s, which is past the 120 s wait.
    support::runFrames(10);
    EXPECT_FALSE(clockShown(shop));
    EXPECT_TRUE(videoButton(shop)->isTouchEnabled());
}

TEST_F(ShopFormTest, TheDailyCountStartsOverOnlyAFullDayAfterTheLastReset) {
    struct Case {
        const char* name;
        int64_t reset;
        int stored;
        const char* shown;
        bool touchable;
    };
    // A day is 86400 s and the limit itself counts: after 86399 s the stored 4 stays, after 86400
    // s a stored 0 becomes 10. A reset time in the future is not taken for a full day, so the 3
    // stays. With 0 left and no reset due, the button takes no touches.
    const Case cases[] = {
        {"a second short of a day", kNow - 86399, 4, "4", true},
        {"a full day", kNow - 86400, 0, "10", true},
        {"the clock set back", kNow + 3600, 3, "3", true},
        {"none left today", kNow - 60, 0, "0", false},
    };
    for (const Case& c : cases) {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        // Both values are written before the shop opens, because the count is settled at opening.
        store.setInt("Enum_SaveID_RewardDateTime", static_cast<int>(c.reset));
        store.setInt("shop_jili_count", c.stored);
        Form* shop = openShop();
        ASSERT_NE(shop, nullptr) << c.name;
        EXPECT_EQ(text(shop, "Text_pay"), c.shown) << c.name;
        EXPECT_EQ(videoButton(shop)->isTouchEnabled(), c.touchable) << c.name;
        // Only one shop may be open, so it is removed before the next case asks for another.
        shop->removeFromParent();
        support::runFrames(1);
    }
}

TEST_F(ShopFormTest, WithoutAReadyVideoTheButtonIsGreyAndATapClaimsNothing) {
    struct Case {
        const char* name;
        bool includeAd;
        bool touchable;
    };
    for (const Case& c : {Case{"no video ready", true, true}, Case{"a build without ads", false, false}}) {
        // The whole set of answers is replaced, so hasAwardVideoAd is absent in both cases and
        // only isIncludeAd differs.
        m_host.answers = {{"isIncludeAd", c.includeAd}, {"isShowJiLi", true}};
        Form* shop = openShop();
        ASSERT_NE(shop, nullptr) << c.name;
        EXPECT_EQ(videoButton(shop)->getColor().r, 127) << c.name;
        // The button is grey in both cases, at 127 of 255, but it still takes touches where ads
        // are built in and just no video is ready.
        EXPECT_EQ(videoButton(shop)->isTouchEnabled(), c.touchable) << c.name;
        tapVideo(shop);
        EXPECT_FALSE(clockShown(shop)) << c.name;
        // The value stays true because the tap started no wait.
        EXPECT_TRUE(SupSDK::instance()->IsOnlineRewardComing()) << c.name;
        shop->removeFromParent();
        support::runFrames(1);
    }
}

TEST_F(ShopFormTest, AVideoFinishedAfterTheShopClosedPaysNothing) {
    Form* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tap(findIn(shop, "Btn_Close")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(40);
    EXPECT_EQ(find(WND_STORE), nullptr);
    int posts = 0;
    // Subscribed only after the shop has closed, so each post counted here would be a change of
    // the gold total made without it.
    engine::NotificationCenter::instance().subscribe(this, "TOTAL_GLOB", [&posts](engine::RefCounted*) { ++posts; });
    engine::NotificationCenter::instance().post("rewardfree2");
    EXPECT_EQ(posts, 0);
    // The count is still the 10 written when the shop opened, so no video was counted off.
    EXPECT_EQ(engine::SettingsStore::instance().getInt("shop_jili_count", -1), 10);
}
