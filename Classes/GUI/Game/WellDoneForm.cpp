/*
 * Puts up the praise screen and counts achievements at two moments: init counts tool use through
 * updateuse, and "next" counts the finished room. Both ask roomAchievement to turn the player's
 * current room into an achievement type. Each of the three ways out first switches off the buttons
 * in m_buttons; "return" and "close" then act at the end of a shrink, while "next" acts at once.
 * The buttons of the offers panel leave the screen open.
 */
#include "GUI/Game/WellDoneForm.h"

#include "App/GameScene.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"
#include "Platform/SupSDK.h"
#include "Sup/ActionSteps.h"
#include "Sup/SupActions.h"

#include "engine/actions/ScaleTo.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

using engine::ui::TouchEventType;

namespace {

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// The achievement type a room counts, from the spa's: `spa` in the spa, one more in the make-up room, two more
// in the dress-up room; 0 in any other room.
int roomAchievement(int spa) {
    // With the two bases used in this form, 6 gives types 6, 7 and 8 for spa, make-up and
    // dress-up, and 2 gives 2, 3 and 4. The callers test the result, so the 0 of another room
    // means that nothing is counted.
    switch (player()->m_currRoom) {
    case ROOM_SPA:
        return spa;
    case ROOM_MAKEUP:
        return spa + 1;
    case ROOM_DRESS:
        return spa + 2;
    default:
        return 0;
    }
}

} // namespace

WellDoneForm::WellDoneForm() : Form(WND_WELLDONE) {}

bool WellDoneForm::init() {
    if (!Form::init()) {
        return false;
    }
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    // The layout and its timeline are loaded from this one name, so the animation belongs to the
    // nodes of the same language's layout.
    const std::string file = chinese ? "nativeAd_cn.csb" : "nativeAd.csb";
    LayoutNodes layout(file);
    m_dimPanel = layout.find<engine::ui::Widget>("Panel_geceng");
    auto* card = layout.find<engine::ui::Widget>("Image_bg");
    auto* back = layout.find<engine::ui::Widget>("Button_return");
    auto* next = layout.find<engine::ui::Widget>("Button_next");
    auto* close = layout.find<engine::ui::Widget>("Button_close");
    engine::Node* offers = layout.find("Panel_1");
    auto* more = layout.find<engine::ui::Widget>("Button_more", offers);
    auto* coins = layout.find<engine::ui::Widget>("Button_coins", offers);
    // The particle is searched for below the coins button, so the search is skipped when the
    // button itself was not found.
    auto* twinkle = coins ? layout.find<engine::ParticleEmitter>("Particle_1", coins) : nullptr;
    auto* dev = layout.find<engine::ui::Widget>("Button_dev", offers);
    engine::Node* confetti = layout.find("Panel_sahua");
    engine::Node* banner = layout.find("Panel_2");
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(file);
    // Leaving here comes before the form is changed and before updateuse, so a screen that could
    // not be built counts no achievement.
    if (!layout.isComplete() || !timeline) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    // Shrinking away converges on the middle of the screen.
    setAnchorPoint({0.5f, 0.5f});
    setPosition({m_windowSize.width * 0.5f, m_windowSize.height * 0.5f});

    LayoutNodes::stretch(m_dimPanel);
    // One lambda binds all six buttons. The inner callback copies the member pointer, because the
    // parameter is gone by the time a touch arrives.
    const auto wire = [this](engine::ui::Widget* button,
                             void (WellDoneForm::*handler)(engine::ui::Widget*, TouchEventType)) {
        button->setTouchCallback(
            [this, handler](engine::ui::Widget* sender, TouchEventType type) { (this->*handler)(sender, type); });
    };
    wire(back, &WellDoneForm::onReturnBtnClicked);
    wire(next, &WellDoneForm::onNextBtnClicked);
    wire(close, &WellDoneForm::onCloseBtnClicked);
    LayoutNodes::placeScaled(close);
    // leaveButtonsOff goes through all three entries without a null check, so each has to be
    // filled before a handler can run.
    m_buttons[0] = back;
    m_buttons[1] = next;
    m_buttons[2] = close;

    LayoutNodes::placeScaled(offers);
    wire(more, &WellDoneForm::onMoreButtonClicked);
    wire(coins, &WellDoneForm::onCoinsButtonClicked);
    more->setLocalZOrder(1);
    coins->setLocalZOrder(1);
    twinkle->setPositionType(engine::ParticleConfig::PositionType::Free);
    twinkle->runAction(timeline);
    timeline->play("animation0", true);
    wire(dev, &WellDoneForm::onDevButtonClicked);
    dev->setLocalZOrder(1);
    dev->setVisible(false);

    addParticleOnNode("res/common/effect_welldone_sahua.plist", confetti, {0.0f, 0.0f}, 3);
    const engine::Size size = card->getContentSize();
    addRewardLight(card, {size.width * 0.5f, size.height * 0.5f}, -1);

    banner->setVisible(false);
    LayoutNodes::placeScaled(card);
    LayoutNodes::placeScaled(back);
    LayoutNodes::placeScaled(next);
    // The card bounces in and the two ways on pop up after it; "next" breathes, as the way a child looks for.
    sup::SupActions::BulgeNode(card, 0.0f, 1.0f);
    delayShowNode(back, 0.3f, SHOW_NORMAL, false);
    delayShowNode(next, 0.4f, SHOW_NORMAL, true);

    // Runs once per opened screen, after the last point at which init can fail.
    updateuse();
    SupSDK::instance()->showPopAD("achievement");
    SoundManage::instance()->playSound(SOUND_VOICE_WELL_DONE, false);
    return true;
}

// Started and finished tools both count as used. The save hangs on the counter reaching exactly 2,
// so it happens once however many tools follow: with five used tools the counter runs from 1 to 5
// and the condition holds only at the second.
void WellDoneForm::updateuse() {
    Player* state = player();
    int used = 0;
    for (int slot = 0; slot < Player::kItemUseSlots; ++slot) {
        const int use = state->getItemUse(slot);
        if (use != ITEM_USE_STARTED && use != ITEM_USE_DONE) {
            continue;
        }
        if (++used == 2) {
            if (const int type = roomAchievement(6)) {
                state->saveAchievementID(-100, type);
            }
        }
    }
}

// Relies on init having filled m_buttons. The offers' buttons are not in the array and go on
// taking touches.
void WellDoneForm::leaveButtonsOff() {
    for (engine::ui::Widget* button : m_buttons) {
        button->setTouchEnabled(false);
    }
}

void WellDoneForm::shrinkAway(float scale, Callback fn) {
    // The dimming is hidden at once; otherwise it would shrink with the form and show its edges.
    m_dimPanel->setVisible(false);
    runAction(sup::ActionSteps::sequence(
        {sup::ActionSteps::ease(engine::EaseCurve::BackIn, engine::ScaleTo::create(0.5f, scale))}, fn));
}

void WellDoneForm::onReturnBtnClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!isButtonRelease(sender, type)) {
        return;
    }
    leaveButtonsOff();
    // The room is reset only after the half second of shrinking, from the animation's callback.
    shrinkAway(0.0f, [this] { resetGameFunc(); });
}

void WellDoneForm::resetGameFunc() {
    // Holds the form while resetGame runs, in case that work detaches it, and until its own
    // removal has returned. Without a current game scene only the screen goes.
    engine::RefPtr<Form> self(this);
    if (GameScene* scene = GameScene::current()) {
        scene->resetGame();
    }
    removeFromParent(true);
}

// Unlike the other two ways out, this one has no shrink: the screen vanishes in the same call that
// posts the notification.
void WellDoneForm::onNextBtnClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!isButtonRelease(sender, type)) {
        return;
    }
    leaveButtonsOff();
    m_dimPanel->setVisible(false);
    // The work first, the screen's removal last.
    engine::RefPtr<Form> self(this);
    // The count is saved before the notification goes out, so a listener that reads the
    // achievements finds this room already included.
    if (const int achievement = roomAchievement(2)) {
        player()->saveAchievementID(-100, achievement);
    }
    engine::NotificationCenter::instance().post("ENotify_Jiesuan_Form");
    removeFromParent(true);
}

void WellDoneForm::onCloseBtnClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!isButtonRelease(sender, type)) {
        return;
    }
    leaveButtonsOff();
    // The screen is removed at a fifth of its size instead of shrinking to nothing. No achievement
    // is counted and nothing is posted, so the room below stays as it was.
    shrinkAway(0.2f, [this] { removeFromParent(true); });
}

void WellDoneForm::onMoreButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (isButtonRelease(sender, type)) {
        SupSDK::instance()->more();
    }
}

void WellDoneForm::onCoinsButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (isButtonRelease(sender, type)) {
        SupSDK::instance()->showOffer();
    }
}

void WellDoneForm::onDevButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    isButtonRelease(sender, type);
}
