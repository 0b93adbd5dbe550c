/*
 * Runs the shop window, where the video button depends on three things: whether ads are shown, how
 * many videos are left today and whether the online reward's wait is over. A timer calls
 * RefreshOnlineReward() to keep the clock and the button in step with the wait, while Initcount()
 * loads the stored count. A tap claims the online reward and starts an ad, but the gold is paid in
 * rewardvideo(), reached through notifications that the form listens to from construction to
 * destruction.
 */
#include "GUI/Reward/ShopForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Reward/BuySuccessForm.h"

#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/SupActions.h"
#include "Sup/Utils.h"

#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>

using engine::ui::TouchEventType;

namespace {

// The count and the time of its last reset are stored together; Initcount() writes both when a new
// day starts.
constexpr const char* kCountKey = "shop_jili_count";
constexpr const char* kResetKey = "Enum_SaveID_RewardDateTime";
constexpr engine::Color3B kGrey{127, 127, 127};
constexpr engine::Color3B kFull{255, 255, 255};
constexpr engine::Color3B kIdleTab{200, 190, 200};

} // namespace

ShopForm::ShopForm() : Form(WND_STORE) {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.subscribe(this, "rewardfree", [this](engine::RefCounted*) { rewardvideo(); });
    center.subscribe(this, "rewardfree2", [this](engine::RefCounted*) { rewardITIAL(); });
}

// The subscribed functions hold a bare this, so they must be gone before the form is; otherwise a
// later post would call into a destroyed shop.
ShopForm::~ShopForm() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

bool ShopForm::init() {
    if (!Form::init()) {
        return false;
    }
    LayoutNodes layout("imgs/UI_Shop.csb");
    [[maybe_unused]] engine::Node* dimming = layout.find("Panel_Game");
    m_center = layout.find("Img_Center");
    m_close = layout.find<engine::ui::Widget>("Btn_Close", m_center);
    m_goldTab = layout.find<engine::ui::Widget>("Img_gold", m_center);
    m_propsTab = layout.find<engine::ui::Widget>("Img_daoju", m_center);
    m_goldPanel = layout.find("Panel_Content", m_center);
    m_propsPanel = layout.find("Panel_daoju", m_center);
    auto* freeGame = layout.find<engine::ui::Widget>("Btn_free_Item1", m_goldPanel);
    m_freeVideo = layout.find<engine::ui::Widget>("Btn_free_Item2", m_goldPanel);
    m_clock = layout.find("Image_time", m_freeVideo);
    m_clockText = layout.find<engine::ui::Text>("Text_time", m_clock);
    m_countText = layout.find<engine::ui::Text>("Text_pay", m_freeVideo);
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    LayoutNodes::placeScaled(m_center);

    SupSDK* sdk = SupSDK::instance();
    sdk->hideOptAD();
    scheduleOnce([](float) { SupSDK::instance()->hideBannerAD(); }, 0.3f, "hideBannerAD");
    delayShowNode(m_close, 0.6f, SHOW_NORMAL, false);
    bindShopButton(
        m_close, [this] { onCloseButtonClicked(); }, false);
    bindShopButton(
        m_goldTab, [this] { showTab(true); }, false);
    bindShopButton(
        m_propsTab, [this] { showTab(false); }, false);
    bindShopButton(
        freeGame, [this] { onFreeGameButtonClicked(); }, false);
    bindShopButton(
        m_freeVideo, [this] { onFreeVideoButtonClicked(); }, true);
    showTab(true);

    m_adsShown = sdk->getisIncludeAd() && sdk->getisShowJiLi();
    const bool ready = sdk->hasAwardVideoAd() || sdk->hasAwardINTERSTITIALAd();
    m_freeVideo->setColor(m_adsShown && ready ? kFull : kGrey);
    // A grey button still takes touches with ads: a video may be ready by the time it is tapped.
    m_freeVideo->setTouchEnabled(m_adsShown);
    // Both calls may turn off the touches enabled just above, so they have to come after that
    // line.
    InitOnlineReward();
    Initcount();
    showFormAction(m_rootNode, "Panel_Game", "Img_Center", 1.0f);
    return true;
}

// The action is copied into the handler and runs 0.2 s after the release, so the state it relies
// on can change in between; the actions have to check it again themselves.
void ShopForm::bindShopButton(engine::ui::Widget* button, Callback action, bool pressOnRelease) {
    button->setTouchEnabled(true);
    button->setTouchCallback([this, action, pressOnRelease](engine::ui::Widget* sender, TouchEventType type) {
        if (type == TouchEventType::Began && !pressOnRelease) {
            sup::SupActions::ButtonAction(sender);
            SoundManage::instance()->playSound(SOUND_DIANJI, false);
        }
        if (type != TouchEventType::Ended) {
            return;
        }
        if (pressOnRelease) {
            sup::SupActions::ButtonAction(sender);
            SoundManage::instance()->playSound(SOUND_DIANJI, false);
        } else {
            // A button that was animated on the press is put back to full size on the release; the
            // video button starts its animation here instead.
            sender->setScale(1.0f);
        }
        delayEnableWidget(sender, 0.5f);
        delayExecute(this, 0.2f, action);
    });
}

void ShopForm::showTab(bool gold) {
    m_goldPanel->setVisible(gold);
    m_propsPanel->setVisible(!gold);
    m_goldTab->setColor(gold ? kFull : kIdleTab);
    m_propsTab->setColor(gold ? kIdleTab : kFull);
}

void ShopForm::onCloseButtonClicked() {
    m_close->setTouchEnabled(false);
    SupSDK::instance()->showPopAD("shop");
    closeFormAction(m_rootNode, true, "Panel_Game", "Img_Center");
}

void ShopForm::onFreeGameButtonClicked() {
    SceneManager::instance()->gotoMinigame();
    EntityMgr::instance()->createPlayer()->m_videoPurpose = 4;
    SupSDK::instance()->hideOptAD();
}

bool ShopForm::canTakeVideo() const {
    return m_adsShown && m_count > 0;
}

void ShopForm::onFreeVideoButtonClicked() {
    // Checked again because the wait may have begun, or the last video been used, since the touch
    // was accepted.
    if (m_waiting || m_count <= 0) {
        return;
    }
    SupSDK* sdk = SupSDK::instance();
    // A true result means that the reward can be claimed now, not that it is still on its way.
    if (!sdk->IsOnlineRewardComing()) {
        return;
    }
    // The claim starts the 120 s wait whether or not the video is watched to its end.
    if (sdk->hasAwardVideoAd()) {
        // A rewarded video is preferred and the interstitial is the second choice. With neither
        // ready, no claim is made and the wait does not start. The callbacks are empty because the
        // payment arrives through the notifications.
        sdk->GetOnlineReward([sdk] { sdk->PlayVideoAD({}, {}); });
    } else if (sdk->hasAwardINTERSTITIALAd()) {
        sdk->GetOnlineReward([sdk] { sdk->ShowGift({}, {}); });
    }
    RefreshOnlineReward();
}

void ShopForm::InitOnlineReward() {
    // The first call sets the clock at once instead of waiting for the first 0.1 s tick.
    RefreshOnlineReward();
    schedule([this](float) { RefreshOnlineReward(); }, "RefreshOnlineReward", kRefreshEvery);
}

void ShopForm::RefreshOnlineReward() {
    SupSDK* sdk = SupSDK::instance();
    const bool waiting = !sdk->IsOnlineRewardComing();
    m_clock->setVisible(waiting);
    if (waiting) {
        m_clockText->setString(sdk->GetOnlineRewardComingTime());
        // Repeated on every tick of the wait, so touches that something else enabled meanwhile are
        // turned off again.
        m_freeVideo->setTouchEnabled(false);
    } else if (m_waiting) {
        // Runs just on the change from waiting to ready, when m_waiting still holds the previous
        // tick's state. With no videos left the button stays off.
        m_freeVideo->setTouchEnabled(canTakeVideo());
    }
    m_waiting = waiting;
}

void ShopForm::Initcount() {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    const int64_t now = engine::Clock::instance().nowSeconds();
    const int64_t reset = store.getInt(kResetKey, 0);
    // A clock set back before the last reset never starts a new day.
    if (now >= reset && now - reset > kDaySeconds - 1) {
        store.setInt(kCountKey, kVideosPerDay);
        store.setInt(kResetKey, static_cast<int>(now));
        store.flush();
    }
    // A negative stored value is treated as 0, and a missing one as the full ten.
    m_count = std::max(store.getInt(kCountKey, kVideosPerDay), 0);
    m_countText->setString(Utils::toStringFromIntForDigits(m_count, 3));
    if (m_count == 0) {
        m_freeVideo->setTouchEnabled(false);
    }
}

void ShopForm::rewardvideo() {
    // If the wait ran out during the video, this refresh may enable the button on the old count,
    // so the test for zero has to follow the decrement: with 1 left, the button comes on here and
    // goes off below.
    RefreshOnlineReward();
    m_count = std::max(m_count - 1, 0);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setInt(kCountKey, m_count);
    store.flush();
    m_countText->setString(Utils::toStringFromIntForDigits(m_count, 3));
    if (m_count == 0) {
        m_freeVideo->setTouchEnabled(false);
    }
    // Posts the new total and not the increase: 100 gold gives 160.
    const int total = EntityMgr::instance()->createPlayer()->m_gold + kVideoGold;
    engine::NotificationCenter::instance().post("TOTAL_GLOB", engine::IntegerBox::create(total));
    delayExecute(this, 0.1f, [this] {
        if (Form* overlay = UIFactory::instance()->showBuySuccessForm(
                "imgs/bank/gold1.png", BuySuccessForm::SOURCE_FILE, 1.0f, {}, kVideoGold)) {
            addChild(overlay, 10);
        }
    });
}

void ShopForm::rewardITIAL() {
    rewardvideo();
}
