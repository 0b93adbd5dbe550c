/*
 * Runs a seven-day sign-in board with one gift a day and two gold chests for progress. m_days
 * counts the gifts taken; it is read from the player at construction and grows in
 * onGetButtonClicked(), which saves it with the date. refreshSignInItem() derives the board from
 * that count and the saved date, so both must be up to date before it runs. Chest gold is not
 * added here but posted as an amount, and closing the board posts to its listeners once the form
 * has been removed.
 */
#include "GUI/Reward/SigninForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIFactory.h"

#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/ActionSteps.h"
#include "Sup/SupActions.h"
#include "Sup/Tools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

#include <string>

namespace {

constexpr const char* kTodayMarkerFile = "res/signin/ani_lizi.csb";
constexpr engine::Color3B kCollectedTint{128, 128, 128};

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Turns milliseconds into whole seconds, the unit in which the sign-in date is saved.
long now() {
    return static_cast<long>(Tools::getCurrentTimeMS() / 1000);
}

} // namespace

SigninForm::SigninForm() : Form(WND_SIGNIN), m_days(player()->readSignInDays()) {}

bool SigninForm::init() {
    if (!Form::init()) {
        return false;
    }
    m_chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(m_chinese ? "signin_cn.csb" : "signin.csb");
    engine::Node* dimming = layout.find("Panel_geceng");
    m_board = layout.find<engine::ui::Widget>("Image_bg");
    engine::Node* decorations[3] = {layout.find("biaoti_guang", m_board), layout.find("tanuang_dian_02", m_board),
                                    layout.find("tanuang_dian_01", m_board)};
    m_closeButton = layout.find<engine::ui::Widget>("Image_close", m_board);
    m_todayText = layout.find("Text_today", m_board);
    m_calendar = layout.find("Image_board", m_board);
    engine::Node* bar = layout.find("Image_jindutiao_bg", m_board);
    m_progress = layout.find<engine::ui::LoadingBar>("LoadingBar_1", bar);
    m_chests[0] = layout.find<engine::ui::Widget>("Image_gold1", bar);
    m_chests[1] = layout.find<engine::ui::Widget>("Image_gold2", bar);
    engine::Node* countPanel = layout.find("Panel_count");
    m_getButton = layout.find<engine::ui::Button>("Button_get", m_board);
    for (int i = 0; i < 7; ++i) {
        const std::string day = std::to_string(i + 1);
        m_gifts[i] = layout.find<engine::ui::ImageView>("Image_" + day, m_calendar);
        m_giftBacks[i] = layout.find("Image_daojubg_" + day, m_calendar);
        // The first six labels are texts and the seventh is an image; the casts in markToday()
        // rely on this split.
        m_labels[i] = i < 6 ? static_cast<engine::Node*>(layout.find<engine::ui::Text>("Text_" + day, m_calendar))
                            : layout.find<engine::ui::ImageView>("Text_7", m_calendar);
        m_ticks[i] = layout.find("Image_duihao" + day, m_calendar);
    }
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    LayoutNodes::stretch(dimming);
    LayoutNodes::placeScaled(m_board);
    LayoutNodes::placeScaled(countPanel);
    for (engine::Node* decoration : decorations) {
        decoration->setLocalZOrder(-1);
    }
    bindButton(m_getButton, [this] { onGetButtonClicked(); });
    bindButton(m_chests[0], [this] { onGetGoldButtonClicked(0); });
    bindButton(m_chests[1], [this] { onGetGoldButtonClicked(1); });
    bindButton(m_closeButton, [this] { onCloseButtonClicked(); });
    countPanel->setVisible(false);
    refreshSignInItem();
    // The same condition that lets refreshSignInItem() enable the button, so the pulse is not
    // started on a button that cannot be used.
    if (m_days < 7 && !collectedToday()) {
        sup::SupActions::PulseNode(m_getButton, 1.1f, 1.2f, 1.1f, true, true);
    }
    sup::SupActions::BulgeNode(m_board, 0.0f, 1.0f);
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    return true;
}

// Compares just the day of the last gift with today. A missed day does not set m_days back; the
// board goes on with the next gift.
bool SigninForm::collectedToday() const {
    return SupLayout::isSameDay(now(), player()->readSigninDate());
}

void SigninForm::refreshSignInItem() {
    Player* me = player();
    for (int i = 0; i < 7; ++i) {
        // Taken days switch the button off, and the next day may switch it on again because its
        // index comes later in the loop. With m_days at 3 and nothing taken today, indices 0 to 2
        // turn it off and index 3 marks day 4 and turns it on. At 7 no index equals m_days, so it
        // stays off.
        if (i < m_days) {
            m_gifts[i]->setColor(kCollectedTint);
            m_giftBacks[i]->setColor(kCollectedTint);
            m_ticks[i]->setVisible(true);
            m_getButton->setBright(false);
            m_getButton->setTouchEnabled(false);
            me->m_signInAvailable = false;
        } else if (i == m_days && !collectedToday()) {
            markToday(i + 1);
            m_getButton->setBright(true);
            m_getButton->setTouchEnabled(true);
            me->m_signInAvailable = true;
        }
    }
    // The division is done in whole numbers: 3 days give 300 / 7 = 42 percent, and 7 days give
    // 100.
    m_progress->setPercent(static_cast<float>(m_days * 100 / 7));
    // The first chest is due from the third gift on, the second with the seventh. The player
    // stores their claimed flags under 1 and 2, hence chest + 1.
    const bool due[2] = {m_days > 2, m_days == 7};
    for (int chest = 0; chest < 2; ++chest) {
        if (due[chest] && !me->readIsGetSignInDays(chest + 1)) {
            m_chests[chest]->setTouchEnabled(true);
            glowChest(m_chests[chest]);
        }
    }
}

void SigninForm::markToday(int day) {
    // Takes the old marker away first, so there is at most one. If the new one turns out to be
    // incomplete, the day keeps its plain label and the sign-in still works.
    removeTodayMarker();
    engine::Node* marker = engine::ui::LayoutLoader::loadNodeTree(kTodayMarkerFile);
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(kTodayMarkerFile);
    engine::Node* sparkles = marker != nullptr ? engine::ui::findNode(marker, "Particle_1") : nullptr;
    engine::Node* stars = marker != nullptr ? engine::ui::findNode(marker, "Particle_2") : nullptr;
    if (marker == nullptr || sparkles == nullptr || stars == nullptr) {
        engine::log("SigninForm: the today marker (%s) is incomplete; day %d is not marked", kTodayMarkerFile, day);
        return;
    }
    // Each marker keeps one of its two particle effects: the stars on day 7, the sparkles on the
    // other days.
    if (day == 7) {
        sparkles->setVisible(false);
        static_cast<engine::ui::ImageView*>(m_labels[6])
            ->loadTexture(m_chinese ? "res/signin/signin_today_cn.png" : "res/signin/signin_today.png");
    } else {
        // The Chinese layout carries its own word for today in Text_today; otherwise the fixed
        // English word is used.
        const std::string today =
            m_chinese ? static_cast<engine::ui::Text*>(m_todayText)->getString() : std::string("Today");
        static_cast<engine::ui::Text*>(m_labels[day - 1])->setString(today);
        stars->setVisible(false);
    }
    // A missing timeline is accepted: the marker is then shown without its animation.
    if (timeline != nullptr) {
        marker->runAction(timeline);
        timeline->play("animation0", true);
    }
    // A position is relative to the parent, so the marker lines up as long as the gift backs lie
    // directly under the calendar.
    marker->setPosition(m_giftBacks[day - 1]->getPosition());
    m_calendar->addChild(marker, 1);
    m_todayMarker = marker;
}

void SigninForm::removeTodayMarker() {
    if (m_todayMarker != nullptr) {
        m_todayMarker->removeFromParent();
        m_todayMarker = nullptr;
    }
}

void SigninForm::glowChest(engine::ui::Widget* chest) {
    const engine::Vec2 centre{chest->getContentSize().width / 2, chest->getContentSize().height / 2};
    const auto glow = [chest, centre] {
        for (const char* file :
             {"res/effect/effect_denglujiemian_guang.plist", "res/effect/effect_denglujiemian_star.plist"}) {
            if (auto* particles = engine::ParticleEmitter::create(file)) {
                particles->setPosition(centre);
                chest->addChild(particles);
            }
        }
    };
    // Each round adds the two effects, waits 1 s and clears them, so emitters do not pile up
    // within the loop. The clearing removes all children of the chest, so nothing lasting may be
    // attached to it.
    chest->runAction(engine::RepeatForever::create(
        sup::ActionSteps::sequence({engine::CallFunc::create(glow), engine::DelayTime::create(1.0f),
                                    engine::CallFunc::create([chest] { chest->removeAllChildren(); })})));
}

void SigninForm::onGetButtonClicked() {
    if (collectedToday()) {
        return;
    }
    if (m_days + 1 > 7) {
        return;
    }
    // The count and the date are saved before the refresh. With the old date, refreshSignInItem()
    // would mark the following day and leave the button on for a second gift.
    ++m_days;
    Player* me = player();
    me->saveSignInDays(m_days);
    me->saveSigninDate(static_cast<int>(now()));
    // Today's gift is taken: the button stops asking for a tap.
    m_getButton->stopAllActions();
    // The pulse may have been stopped at any size, so the scale is put back by hand.
    m_getButton->setScale(1.0f);
    refreshSignInItem();
    // After today's gift the refresh marks no new day, so the marker still lies over the day just
    // taken and has to be removed here.
    removeTodayMarker();
    // The table starts at 0 and m_days has already grown: the fourth gift has m_days at 4 and
    // reads entry 3.
    const int gift = kDayGifts[m_days - 1];
    me->SetSubMenuItemStatusByID(gift, true);
    if (Form* congratulation = UIFactory::instance()->showCongratulationForm(gift, nullptr)) {
        addChild(congratulation, 20);
    }
}

void SigninForm::onGetGoldButtonClicked(int chest) {
    engine::ui::Widget* button = m_chests[chest];
    button->setTouchEnabled(false);
    // Stopping the loop also skips its clearing step, so the effects left on the chest are removed
    // separately.
    button->stopAllActions();
    button->removeAllChildren();
    // The claim is saved before the gold is posted, so a later refresh no longer offers this
    // chest.
    player()->saveIsGetSignInDays(chest + 1, true);
    m_goldAmount = kChestGold[chest];
    GetGoldFunc();
}

void SigninForm::GetGoldFunc() {
    // The hub flies the coins into its gold counter and pays at the last one; until then the back key must not
    // reach the hub's leave box, or leaving would lose gold the chest has already given.
    allowBackKey(false);
    engine::NotificationCenter::instance().post("Glob_lucky", engine::IntegerBox::create(m_goldAmount));
}

void SigninForm::onCloseButtonClicked() {
    m_closeButton->setTouchEnabled(false);
    m_board->stopAllActions();
    m_board->runAction(sup::ActionSteps::sequence(
        {sup::ActionSteps::ease(engine::EaseCurve::BackIn, sup::ActionSteps::scaleTo(0.5f, 0.2f, 0.2f))}, [this] {
            // Removing the form may release its last owner, so self keeps it alive for the posts
            // that follow.
            engine::RefPtr<SigninForm> self(this);
            removeFromParent();
            engine::NotificationCenter& center = engine::NotificationCenter::instance();
            if (player()->m_fromHome) {
                center.post("SHOW_CHOOSE");
            }
            center.post("DAY_TI");
            SupSDK::instance()->showPopAD("signin");
        }));
}
