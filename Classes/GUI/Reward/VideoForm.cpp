/*
 * Builds a modal pop-up that offers a video and passes the player's request on to SupSDK. init()
 * loads the layout, keeps one of its two panels as m_panel according to the mode, and binds that
 * panel's two buttons. The video button leads to a tool or a gift request, the close button
 * declines the offer. Declining, a tool request with no video ready and every gift request are
 * announced through NotificationCenter. Removal goes through close(), which animates m_panel and
 * so needs a completed init().
 */
#include "GUI/Reward/VideoForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIMask.h"

#include "App/ESceneID.h"
#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/ActionSteps.h"
#include "Sup/SupActions.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

constexpr int kDimmingOpacity = 100;

} // namespace

VideoForm::VideoForm(int mode, int itemId) : Form(WND_VIDEO), m_mode(mode), m_itemId(itemId) {}

bool VideoForm::init() {
    if (!Form::init()) {
        return false;
    }
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(chinese ? "video_cn.csb" : "video.csb");
    engine::Node* dimming = layout.find("Panel_geceng");
    auto* toolPanel = layout.find<engine::ui::Widget>("Panel_video");
    auto* giftPanel = layout.find<engine::ui::Widget>("Panel_video_bao");
    engine::Node* ratePanel = layout.find("Panel_rate");
    // Mode 0 takes the tool panel, any other mode the gift panel. The lookups below are made
    // inside the chosen panel, so they bind the nodes the player will see.
    m_panel = m_mode == 0 ? toolPanel : giftPanel;
    engine::Node* glow = layout.find("biaoti_guang_1", m_panel);
    engine::Node* dotRight = layout.find("tanuang_dian_02", m_panel);
    engine::Node* dotLeft = layout.find("tanuang_dian_01", m_panel);
    auto* video = layout.find<engine::ui::Widget>("Button_video", m_panel);
    auto* closeButton = layout.find<engine::ui::Widget>("Button_close", m_panel);
    engine::Node* iconPanel = m_mode == 0 ? layout.find("Panel_1", m_panel) : nullptr;
    // One check covers all the lookups above, so it must come before the first use of a found
    // node. iconPanel may still be null after it, because the gift mode never asks for it.
    if (!layout.isComplete()) {
        return false;
    }
    // Modal: the dark layer beneath swallows every touch that misses the panel's buttons.
    UIMask* mask = UIMask::create(0);
    mask->setOpacity(kDimmingOpacity);
    addChild(mask, 0);
    m_rootNode = layout.getRoot();
    addChild(m_rootNode, 23);
    LayoutNodes::stretch(dimming);
    toolPanel->setVisible(m_mode == 0);
    giftPanel->setVisible(m_mode != 0);
    ratePanel->setVisible(false);
    LayoutNodes::placeScaled(m_panel);
    // A negative order puts the decorations behind their siblings of order 0 and up.
    for (engine::Node* decoration : {glow, dotRight, dotLeft}) {
        decoration->setLocalZOrder(-1);
    }

    if (iconPanel != nullptr) {
        // An unknown item id is not fatal: the form opens without a picture and logs the id.
        const ItemSubMenu* item = EntityMgr::instance()->createPlayer()->m_itemSubMenuList.getItemSubMenuByID(m_itemId);
        if (item != nullptr) {
            auto* icon = engine::ui::ImageView::create(item->m_icon);
            const engine::Size size = iconPanel->getContentSize();
            icon->setPosition({size.width / 2, size.height / 2});
            iconPanel->addChild(icon);
        } else {
            engine::log("VideoForm: no sub-menu item %d to show", m_itemId);
        }
    }
    sup::SupActions::PulseNode(video, 1.1f, 0.95f, 0.8f, true, true);
    bindButton(video, [this] {
        if (m_mode == 0) {
            onVideoButtonClicked();
        } else {
            onGiftVideoButtonClicked();
        }
    });
    bindButton(closeButton, [this] { onCloseButtonClicked(); });

    sup::SupActions::BulgeNode(m_panel, 0.0f, 1.0f);
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    return true;
}

void VideoForm::onVideoButtonClicked() {
    SupSDK* sdk = SupSDK::instance();
    // The empty arguments hand the SDK nothing that refers to this form, which may be gone before
    // the video ends.
    if (sdk->hasAwardVideoPropAd()) {
        sdk->PlayVideoPropAD({}, {});
    } else {
        // No video will finish, so the item waiting in the room must not be unlocked by a later one.
        engine::log("VideoForm: no tool video ready");
        engine::NotificationCenter::instance().post("SHOW_FREE");
    }
    // With item id 12, say, the form closes whether or not a video was ready; with -1 it stays
    // open for another tap.
    if (m_itemId != -1) {
        close();
    }
}

void VideoForm::onGiftVideoButtonClicked() {
    SupSDK* sdk = SupSDK::instance();
    // The gift video is preferred; the interstitial is asked for only when no gift video is ready.
    if (sdk->hasAwardVideoGiftAd()) {
        sdk->playVideoGiftAD({}, {});
    } else if (sdk->hasAwardINTERSTITIALGiftAd()) {
        sdk->showGiftAD({}, {});
    } else {
        engine::log("VideoForm: no gift video ready");
    }
    const bool inRoom = SceneManager::instance()->getCurrentSceneId() == SCENE_GAME;
    engine::NotificationCenter::instance().post(inRoom ? "HIDEBAOXIANG" : "SELECTBAO");
    if (m_itemId != -1) {
        close();
    }
}

void VideoForm::onCloseButtonClicked() {
    // Set before the post, so a listener that reads the player's purpose already finds the new
    // value.
    EntityMgr::instance()->createPlayer()->m_videoPurpose = 6;
    engine::NotificationCenter::instance().post("SHOW_FREE");
    close();
}

void VideoForm::close() {
    if (m_closing) {
        return; // a second tap while shrinking must not close twice
    }
    m_closing = true;
    // The opening bulge may still be running on the panel, and two scale actions at once would
    // fight over its size.
    m_panel->stopAllActions();
    m_panel->runAction(sup::ActionSteps::sequence(
        {sup::ActionSteps::ease(engine::EaseCurve::BackIn, sup::ActionSteps::scaleTo(0.5f, 0.2f, 0.2f))},
        [this] { removeFromParent(); }));
}
