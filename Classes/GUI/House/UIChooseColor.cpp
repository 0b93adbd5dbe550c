/*
 * Lets the player choose one of three cards, or close without choosing, and ends either way by
 * posting notifications and removing the form. init finds the layout's nodes, marks the current
 * card and calls RefreshSubMenu, which sends the cards to their places and makes them tappable. A
 * pick stores the role at once, then runs through a timed chain: the card's sequence calls stamp,
 * and stamp schedules updateresult, which closes. The close button runs its own shrinking
 * sequence, ending in onCloseButtonCallback.
 */
#include "GUI/House/UIChooseColor.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/UIMask.h"

#include "App/SupLayout.h"
#include "App/createInitialised.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Spin.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Timeline.h"

#include <string>

using engine::ui::TouchEventType;

namespace {

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

void placeBoth(engine::Node* node) {
    LayoutNodes::placeScaled(node);
}

constexpr const char* kChineseTitle = "res/common/fuse_xuanze_title_cn.png";

// The object of "BAOXIANG"; the hub does not read it.
engine::RefCounted* giftDelay() {
    return engine::IntegerBox::create(10);
}

} // namespace

UIChooseColor::UIChooseColor() : Form(WND_CHOOSECOLOR) {}

// A pick starts this sound and it may still be playing when the form goes. Stopping it here covers
// both ways of closing.
UIChooseColor::~UIChooseColor() {
    SoundManage::instance()->stopSound(SOUND_XUANZEJUESE);
}

UIChooseColor* UIChooseColor::createInst() {
    if (UIManager::instance()->findForm(WND_CHOOSECOLOR) != nullptr) {
        return nullptr;
    }
    return createInitialised<UIChooseColor>();
}

bool UIChooseColor::init() {
    if (!Form::init()) {
        return false;
    }
    setKeyboardEnabled(false);
    LayoutNodes layout("UIChooseColor.csb");
    m_dimming = layout.find("Panel_geceng");
    m_close = layout.find<engine::ui::Widget>("Image_close");
    // Layout names count from 1 and the containers from 0, so Image_house1 and Panel_1 land at
    // index 0. The stored role id uses the same count from 0.
    for (int k = 1; k <= 3; ++k) {
        m_roles.push_back(layout.find<engine::ui::ImageView>("Image_house" + std::to_string(k)));
        m_panels[k - 1] = layout.find("Panel_" + std::to_string(k));
    }
    m_centre = layout.find("Panel_yuan");
    auto* title = layout.find<engine::ui::ImageView>("Image_title");
    engine::Node* more = layout.find("Button_more");
    engine::Node* coins = layout.find("Button_coins");
    // Checked before any of the found nodes is used and before the root is added, so an incomplete
    // layout makes init fail early.
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode, 1);
    // Shrinks away towards the role button at the top when closed; placed so that it still covers the screen.
    setAnchorPoint({0.1f, 0.95f});
    const engine::Size size = getContentSize();
    // The position is the anchor times the size, so moving the anchor does not shift the form. At
    // 1000 by 600 the anchor point sits at (100, 570) and the lower left corner stays at (0, 0).
    setPosition({0.1f * size.width, 0.95f * size.height});
    m_dimming->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    // The title is lettered in the session's language, as the other pictures with words are.
    if (player()->m_languageFlag == 1) {
        title->loadTexture(kChineseTitle);
    }
    placeBoth(title);
    placeBoth(m_close);
    m_close->setTouchEnabled(true);
    m_close->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
        onCloseButtonClicked(sender, static_cast<int>(type));
    });

    const int current = player()->m_currRoleId;
    for (int k = 1; k <= 3; ++k) {
        engine::ui::ImageView* role = m_roles[k - 1];
        // Cards start with no size and disabled; RefreshSubMenu grows and enables them.
        role->setScale(0.0f);
        role->setEnabled(false);
        // Role id 0 crowns card 1 and role id 2 crowns card 3. With an id outside 0 to 2 no card
        // matches and m_crown stays null, which the pick handler allows for.
        if (k == current + 1) {
            auto* crown = engine::ui::ImageView::create("res/common/fuse_xuanze_huangguan.png");
            const engine::Size size = crown->getContentSize();
            const engine::Vec2 at = role->getPosition();
            // In the card's own coordinates, so it turns and moves with the card.
            crown->setPosition({at.x - size.width - 60.0f, at.y - size.height / 2 - 32.0f});
            crown->setScale(1.6f);
            role->addChild(crown, 10);
            m_crown = crown;
        }
    }
    more->setVisible(false);
    coins->setVisible(false);
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    RefreshSubMenu(0.0f);
    return true;
}

void UIChooseColor::RefreshSubMenu(float) {
    for (int k = 1; k <= 3; ++k) {
        engine::Node* panel = m_panels[k - 1];
        // The panel must be placed first, because its position is the target of the card's move.
        placeBoth(panel);
        engine::ui::ImageView* role = m_roles[k - 1];
        // A longer time for each card makes them arrive in turn, after 0.4, 0.8 and 1.2 seconds.
        const float t = 0.4f * static_cast<float>(k);
        role->runAction(
            engine::Spawn::create({engine::MoveTo::create(t, panel->getPosition()), engine::ScaleTo::create(t, 0.6f)}));
        // The tag carries the card's number to onBuygameButtonClicked, which all three cards
        // share.
        role->setTag(k);
        role->setEnabled(true);
        role->setTouchEnabled(true);
        role->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
            onBuygameButtonClicked(sender, static_cast<int>(type));
        });
    }
}

void UIChooseColor::onBuygameButtonClicked(engine::ui::Widget* sender, int type) {
    if (type != static_cast<int>(TouchEventType::Ended)) {
        return;
    }
    SoundManage* sound = SoundManage::instance();
    sound->playSound(SOUND_DIANJI, false);
    sound->playSound(SOUND_XUANZEJUESE, false);
    sup::SupActions::ButtonActionyuan(sender);
    if (m_crown != nullptr) {
        m_crown->setVisible(false);
    }
    // At z-order 30 the mask lies above the root at 1 and the stamped crown at 20. If none can be
    // made, the pick goes on without it.
    if (UIMask* mask = UIMask::create(0)) {
        addChild(mask, 30);
    }
    Player* me = player();
    me->m_fromHome = false;
    const int k = sender->getTag();
    for (engine::ui::ImageView* role : m_roles) {
        if (role != sender) {
            role->setVisible(false);
        }
    }
    // Stored before the animation starts, so the new role is in place when updateresult posts its
    // updates. Card 3 stores id 2.
    me->m_currRoleId = k - 1;
    me->saveroleid(k - 1);
    placeBoth(m_centre);
    sender->setLocalZOrder(10);
    // The spawn lasts as long as its longest part, 1.5 seconds, so stamp runs 0.5 + 1.5 + 0.5 =
    // 2.5 seconds after the tap.
    sender->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f),
         engine::Spawn::create({engine::Spin::create(1.5f, 0.0f, 720.0f),
                                engine::MoveTo::create(1.5f, m_centre->getPosition()),
                                engine::ScaleTo::create(1.3f, 1.0f)}),
         engine::DelayTime::create(0.5f), engine::CallFunc::create([this, sender, k] { stamp(sender, k); })}));
}

void UIChooseColor::stamp(engine::Node* node, int) {
    player()->m_fromHome = false;
    const std::string file = "res/color.csb";
    engine::Node* crown = engine::ui::LayoutLoader::loadNodeTree(file);
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(file);
    if (crown != nullptr) {
        crown->setScale(1.5f);
        crown->setPosition({node->getPosition().x - 12.0f, node->getPosition().y - 100.0f});
        crown->setVisible(true);
        addChild(crown, 20);
        if (timeline != nullptr) {
            crown->runAction(timeline);
            timeline->play("animation0", false);
        }
    }
    // Scheduled outside the null check, so the form still closes when the crown's layout cannot be
    // loaded. The wait brings the whole pick to about 4 seconds.
    scheduleOnce([this](float dt) { updateresult(dt); }, 1.5f, "updateresult");
}

void UIChooseColor::updateresult(float) {
    // Removing the form ends the schedule that is calling.
    engine::RefPtr<UIChooseColor> self(this);
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.post("UPDATE_Ren");
    center.post("UPDATE_Ren_wu");
    // The role updates go out while the form is still in place, the other two notifications after
    // it has left.
    removeFromParent();
    center.post("BAOXIANG", giftDelay());
    center.post("ACTION_HOUSE");
}

void UIChooseColor::onCloseButtonClicked(engine::ui::Widget* sender, int type) {
    if (type != static_cast<int>(TouchEventType::Ended)) {
        return;
    }
    // Stops a second tap from starting another closing sequence, which would post the
    // notifications twice.
    sender->setTouchEnabled(false);
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    m_dimming->runAction(engine::FadeOut::create(0.5f));
    runAction(
        engine::Sequence::create({engine::Ease::create(engine::EaseCurve::BackIn, engine::ScaleTo::create(1.0f, 0.0f)),
                                  engine::CallFunc::create([this] { onCloseButtonCallback(); })}));
}

void UIChooseColor::onCloseButtonCallback() {
    // This runs inside the form's own action. The extra reference keeps the form alive until the
    // function ends, although removeFromParent may drop the last other one.
    engine::RefPtr<UIChooseColor> self(this);
    // Cleared ahead of the posts, so a listener that reads the flag finds it false.
    player()->m_fromHome = false;
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.post("UPDATE_Ren");
    center.post("BAOXIANG", giftDelay());
    removeFromParent();
    center.post("ACTION_HOUSE");
}
