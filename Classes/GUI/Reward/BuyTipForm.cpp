/*
 * Asks whether to spend gold and reports the answer through notifications. Both buttons hand
 * close() a small function; close() locks the buttons, shrinks the form and runs that function at
 * the end, so nothing is posted at the moment of the tap. The flag m_answered links close() with
 * the destructor, which posts the decline itself when no answer got through.
 */
#include "GUI/Reward/BuyTipForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIFactory.h"

#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

#include <string>

using engine::ui::TouchEventType;

BuyTipForm::BuyTipForm(int price, int id) : Form(WND_BUYTIP), m_price(price), m_id(id) {}

// m_answered turns true just in the last step of close(), so a form removed while it is still
// shrinking, or dropped after a failed init(), posts the decline too.
BuyTipForm::~BuyTipForm() {
    // Otherwise the room would keep the entry pending, and a later video would unlock it for nothing.
    if (!m_answered) {
        engine::NotificationCenter::instance().post("ENotify_Reopenhouseselect");
    }
}

bool BuyTipForm::init() {
    if (!Form::init()) {
        return false;
    }
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(chinese ? "buyTip_cn.csb" : "buyTip.csb");
    m_dimming = layout.find("Panel_geceng");
    engine::Node* board = layout.find("Image_bg");
    // These two nodes are not used afterwards; looking them up lets isComplete() report a layout
    // that lacks them.
    [[maybe_unused]] engine::Node* text = layout.find("Text_text", board);
    [[maybe_unused]] engine::Node* coin = layout.find("Image_starfish", board);
    auto* price = layout.find<engine::ui::TextAtlas>("AtlasLabel_gold", board);
    m_yes = layout.find<engine::ui::Button>("Button_yes", board);
    m_no = layout.find<engine::ui::Button>("Button_no", board);
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    m_dimming->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    LayoutNodes::placeScaled(board);
    price->setString(std::to_string(m_price));
    m_yes->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
        onYesButtonClicked(sender, static_cast<int>(type));
    });
    m_no->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onNoButtonClicked(sender, static_cast<int>(type)); });
    sup::SupActions::BulgeNode(board, 0.0f, 1.0f);
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    return true;
}

void BuyTipForm::onYesButtonClicked(engine::ui::Widget* sender, int type) {
    if (!isButtonRelease(sender, static_cast<TouchEventType>(type))) {
        return;
    }
    close([this] {
        engine::NotificationCenter& center = engine::NotificationCenter::instance();
        // Gold is compared after the shrink, and an equal amount is enough: at a price of 50, a
        // player with 50 posts the id and one with 49 gets the shop.
        if (EntityMgr::instance()->createPlayer()->m_gold < m_price) {
            engine::Scene* scene = SceneManager::instance()->getCurrentScene();
            Form* shop = UIFactory::instance()->showStoreForm();
            if (shop != nullptr && scene != nullptr) {
                // The shop goes on the scene and not on this form, which is removed as soon as the
                // answer returns.
                scene->addChild(shop, 5);
            }
            center.post("ENotify_Reopenhouseselect");
        } else {
            center.post("ENotify_AFTERBUYITEMSUCCESSFUNC", engine::IntegerBox::create(m_id));
        }
    });
}

void BuyTipForm::onNoButtonClicked(engine::ui::Widget* sender, int type) {
    if (!isButtonRelease(sender, static_cast<TouchEventType>(type))) {
        return;
    }
    close([] { engine::NotificationCenter::instance().post("ENotify_Reopenhouseselect"); });
}

void BuyTipForm::close(Callback answer) {
    // One answer per prompt: neither button takes a second tap.
    m_yes->setTouchEnabled(false);
    m_no->setTouchEnabled(false);
    m_dimming->setVisible(false);
    // Moves the anchor and the position to the middle, so the form shrinks towards its centre: a
    // size of 960 by 640 gives (480, 320).
    setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    setPosition({size.width / 2, size.height / 2});
    runAction(engine::Sequence::create(
        {engine::Ease::create(engine::EaseCurve::BackIn, engine::ScaleTo::create(kCloseTime, 0.0f)),
         engine::CallFunc::create([this, answer] {
             // A listener may cause this form to be released, so self holds it to the end. The
             // flag is set before the answer runs, so the destructor does not add a decline to it.
             engine::RefPtr<Form> self(this);
             m_answered = true;
             answer();
             removeFromParent();
         })}));
}
