/*
 * Offers gold for a rating and closes itself on a timer. Both buttons go through one touch helper
 * in init(), which ignores releases once m_closing is set by closeLater(). The reward path stores
 * the rated mark, posts the new gold total, updates the hub if it is open, and then shows the
 * overlay and calls the host shortly before the form goes.
 */
#include "GUI/Reward/Rate.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/House/SelectForm.h"

#include "App/createInitialised.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/GTools.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Widget.h"

namespace {

// Used for both the new total and the overlay's amount, so the two agree.
constexpr int kRateGold = 50;

} // namespace

Rate::Rate() : Form(WND_RATE) {}

// Returns null while another rating form is registered, so callers must check the result before
// adding it.
Rate* Rate::create() {
    if (UIManager::instance()->findForm(WND_RATE) != nullptr) {
        return nullptr;
    }
    return createInitialised<Rate>();
}

bool Rate::init() {
    if (!Form::init()) {
        return false;
    }
    LayoutNodes layout("imgs/xinzeng/Rate.csb");
    engine::Node* center = layout.find("Img_Center");
    auto* closeButton = layout.find<engine::ui::Widget>("Btn_Close", center);
    auto* get = layout.find<engine::ui::Widget>("Img_Get", center);
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    GTools::layoutCenter(center);
    showFormAction(m_rootNode, "Panel_Game", "Img_Center", 1.0f);
    SupSDK* sdk = SupSDK::instance();
    if (sdk->isNativeWithNgs() && sdk->haveNativeAd()) {
        engine::log("Rate: a native ad is ready, but this form shows none");
    }

    // The inner callback copies action, because this helper and its arguments are gone once init()
    // returns.
    const auto onTouch = [this](engine::ui::Widget* button, std::function<void(engine::ui::Widget*)> action) {
        button->setTouchEnabled(true);
        button->setTouchCallback([this, action](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Began) {
                ButtonAction(sender);
                SoundManage::instance()->playSound(SOUND_DIANJI, false);
            } else if (type == engine::ui::TouchEventType::Ended && !m_closing) {
                action(sender);
            }
        });
    };
    onTouch(closeButton, [this](engine::ui::Widget*) { closeLater(0.2f); });
    onTouch(get, [this](engine::ui::Widget* button) { onGet(button); });
    return true;
}

void Rate::onGet(engine::ui::Widget* button) {
    delayEnableWidget(button, 0.5f);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setInt("ifrate", 1);
    store.flush();
    // The notification carries the new total and not the increase: 120 gold posts 170.
    const int gold = EntityMgr::instance()->createPlayer()->m_gold + kRateGold;
    engine::NotificationCenter::instance().post("TOTAL_GLOB", engine::IntegerBox::create(gold));
    // The hub may not be open; the cast then gives null and there is no icon to hide.
    if (auto* hub = dynamic_cast<SelectForm*>(UIManager::instance()->findForm(WND_SELECT))) {
        hub->setrateicon(false);
    }
    delayExecute(this, 0.1f, [this] {
        if (Form* overlay = UIFactory::instance()->showBuySuccessForm("imgs/bank/gold1.png", 0, 1.0f, {}, kRateGold)) {
            // The overlay is a child of this form and goes with it: added after 0.1 s, it stays
            // about 1.9 s until the 2 s close.
            addChild(overlay, 10);
        }
        SupSDK::instance()->comment();
    });
    closeLater(2.0f);
}

void Rate::closeLater(float delay) {
    // Set before the wait starts, so a release during the delay can neither pay again nor start a
    // second close.
    m_closing = true;
    delayExecute(this, delay, [this] { removeFromParent(); });
}
