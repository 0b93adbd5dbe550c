/*
 * Builds the home screen and handles its taps until another scene takes over. init() tries
 * buildFromLayout() and otherwise makes a bare panel; both ways go through addStartButton() and
 * listenForStart(), so the start button works the same in either case. A touch inside the start
 * polygon sets m_started and plays "start", and the end of that animation asks for the select
 * scene. Notifications show the dots, show or hide the more button and open the reward box,
 * independently of the touches.
 */
#include "GUI/Form/HomeForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"

#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

using engine::ui::TouchEventType;

namespace {

// The node tree and the timeline of the coins button's particle both come from this one file.
constexpr const char* kLayout = "home.csb";
// Where the layout puts the start button, in layout points; used when the layout cannot be built.
constexpr engine::Vec2 kStartPosition{470.0f, 200.0f};

} // namespace

// The subscriptions begin before init() has run, so a handler can find its node pointers still
// null. They are registered under this, the key by which the destructor drops them together.
HomeForm::HomeForm() : Form(WND_HOME) {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.subscribe(this, "TANGCHU_GLOB", [this](engine::RefCounted* object) { tankuang(object); });
    center.subscribe(this, "NOT_MORE_DOT_VISIT", [this](engine::RefCounted* object) { moredot_can(object); });
    center.subscribe(this, "NOT_COINS_DOT_VISIT", [this](engine::RefCounted* object) { coinsdot_can(object); });
    center.subscribe(this, "HideCirclebtn", [this](engine::RefCounted* object) { onHideoffer(object); });
    center.subscribe(this, "ShowCirclebtn", [this](engine::RefCounted* object) { onShowoffer(object); });
}

// The subscribed lambdas hold a bare this, so they must be gone before the form is.
HomeForm::~HomeForm() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
    SupSDK::instance()->hideOptAD();
}

// Fails only when the base form does. An unusable layout still gives a working screen, because the
// start button needs nothing from it.
bool HomeForm::init() {
    if (!Form::init()) {
        return false;
    }
    if (!buildFromLayout()) {
        engine::log("HOME: %s not built: the start button stands alone", kLayout);
        // buildFromLayout() sets the members only after its checks have passed, so m_starPanel is
        // still null here and the fallback needs a panel of its own.
        m_starPanel = engine::Node::create();
        m_starPanel->setPosition(kStartPosition);
        // Scales the position set just above, so it has to come after it: with scales of 1.5 and
        // 1.2, (470, 200) becomes (705, 240).
        LayoutNodes::placeScaled(m_starPanel);
        addChild(m_starPanel, 1);
        addStartButton();
        // Without the layout there is no touch panel, so the form itself is the listening area.
        listenForStart(this);
    }

    SoundManage::instance()->stopMusic();
    SoundManage::instance()->playMusic(SOUND_MUSIC_LOGO);

    allowBackKey(true);
    EntityMgr::instance()->createPlayer()->m_resultsShown = false;

    SupSDK::instance()->showBannerAD();
    SupSDK::instance()->showPrivacyPolicy();
    return true;
}

// All look-ups come before the one check, so a single run logs each missing node. When a button is
// absent its null pointer makes find() search from the root instead; whatever that returns is not
// used, since the layout already counts as incomplete.
bool HomeForm::buildFromLayout() {
    LayoutNodes layout(kLayout);
    engine::ui::Button* moreButton = layout.find<engine::ui::Button>("Button_more");
    engine::ui::Button* coinsButton = layout.find<engine::ui::Button>("Button_coins");
    engine::Node* moreDot = layout.find("Image_dot", moreButton);
    engine::Node* coinsDot = layout.find("Image_dot", coinsButton);
    engine::Node* coinsParticle = layout.find("Particle_1", coinsButton);
    engine::Node* background = layout.find("Image_bg");
    engine::Node* person = layout.find("Panel_person");
    engine::Node* starPanel = layout.find("Panel_star");
    engine::Node* titlePanel = layout.find("Panel_biaoti");
    auto* miniButton = layout.find<engine::ui::Button>("Button_mini");
    engine::Node* hand = layout.find("Img_Shou", miniButton);
    auto* parentsButton = layout.find<engine::ui::Button>("Button_forparent");
    auto* settingButton = layout.find<engine::ui::Button>("Button_setting");
    engine::Node* touchPanel = layout.find("Panel_touch");
    engine::Node* tip = layout.find("Text_tip");
    engine::ui::Timeline* coinsTimeline = engine::ui::LayoutLoader::loadTimeline(kLayout);
    // The timeline is loaded apart from the node look-ups, so isComplete() does not cover it and
    // it needs its own test.
    if (!layout.isComplete() || !coinsTimeline) {
        return false;
    }
    // From here on nothing can fail. Storing the pointers earlier would leave the fallback with
    // members set from a refused layout.
    m_rootNode = layout.getRoot();
    m_moreButton = moreButton;
    m_coinsButton = coinsButton;
    m_moreDot = moreDot;
    m_coinsDot = coinsDot;
    m_starPanel = starPanel;
    m_titlePanel = titlePanel;
    m_hand = hand;
    addChild(m_rootNode, 1);

    // Besides the callback, this scales the button's position, so a button may pass through it
    // only once: at a scale of 1.5 an x of 100 becomes 150, and a second pass would make it 225.
    const auto wire = [this](engine::ui::Button* button, void (HomeForm::*handler)(engine::ui::Widget*, int)) {
        button->setTouchCallback([this, handler](engine::ui::Widget* sender, TouchEventType type) {
            (this->*handler)(sender, static_cast<int>(type));
        });
        LayoutNodes::placeScaled(button);
        button->setLocalZOrder(1);
    };
    wire(m_moreButton, &HomeForm::onMoreButtonClicked);
    // Hidden and deaf to touches until "ShowCirclebtn" arrives; onShowoffer() acts only on a
    // hidden button.
    m_moreButton->setVisible(false);
    m_moreButton->setTouchEnabled(false);
    wire(m_coinsButton, &HomeForm::onCoinsButtonClicked);
    m_coinsButton->setVisible(false);
    m_coinsDot->setVisible(false);

    LayoutNodes::stretch(background);
    // Puts the background behind those siblings that keep a z-order of 0 or more.
    background->setLocalZOrder(-1);

    LayoutNodes::placeScaled(person);
    // The cover is optional: if the skeleton cannot be created, the panel stays empty and the
    // screen is still built.
    if (auto* cover = engine::SkeletonNode::create("res/home/fengmian.json", "res/home/fengmian.atlas", 1.0f)) {
        person->addChild(cover);
        cover->setAnimation(0, "animation", true);
        // An update by zero seconds applies the animation's first pose at once, before the first
        // regular update.
        cover->update(0.0f);
    }

    LayoutNodes::placeScaled(m_starPanel);
    addStartButton();

    LayoutNodes::placeScaled(m_titlePanel);
    addParticleOnNode("res/effect/effect_logo.plist", m_titlePanel, engine::Vec2{0.0f, 50.0f}, 3);

    wire(miniButton, &HomeForm::onMinigameButtonClicked);
    wire(parentsButton, &HomeForm::onParentsButtonClicked);
    // The timeline has to be attached to a node as its action before play() can move anything.
    coinsParticle->runAction(coinsTimeline);
    coinsTimeline->play("animation0", true);
    wire(settingButton, &HomeForm::onSettingButtonClicked);
    listenForStart(touchPanel);

    RepeatButtonAction(m_hand);
    miniButton->setVisible(SupSDK::instance()->isLittlegameTip());
    LayoutNodes::placeScaled(tip);
    tip->setVisible(SupSDK::instance()->showEmailTip());
    return true;
}

// Takes the hit polygon once, before an animation is set, so the button's later movement does not
// shift the area that reacts. Needs m_starPanel to be set. Without the skeleton the particle is
// still added, but touches have no effect.
void HomeForm::addStartButton() {
    m_startAnimation = engine::SkeletonNode::create("res/home/start.json", "res/home/start.atlas", 1.0f);
    if (m_startAnimation) {
        m_starPanel->addChild(m_startAnimation);
        // The bounds are computed from the skeleton's current pose, so that pose is brought up to
        // date first.
        m_startAnimation->update(0.0f);
        m_startBounds = std::make_unique<engine::SkeletonBounds>();
        m_startBounds->update(m_startAnimation->getSkeleton());
        if (const auto* polygon =
                m_startBounds->getPolygon(m_startAnimation->findAttachment("collision", "collision"))) {
            // The polygon is copied, which lets it outlive m_startBounds. If the attachment is not
            // found it stays empty, and onTouchBeginListener() then finds no hit.
            m_startPolygon = *polygon;
        }
        // "chuxian" plays once, and "xunhuan" is queued behind it on the same track and loops
        // until a tap replaces it.
        m_startAnimation->setAnimation(0, "chuxian", false);
        m_startAnimation->addAnimation(0, "xunhuan", true, 0.0f);
    }
    addParticleOnNode("res/effect/effect_start.plist", m_starPanel, engine::Vec2{0.0f, 0.0f}, 3);
}

void HomeForm::listenForStart(engine::Node* area) {
    auto* listener = engine::TouchListener::create();
    // Touches are not swallowed, so the buttons that share the area still get theirs.
    listener->setSwallowTouches(false);
    listener->onBegan = [this](const engine::Touch& touch) { return onTouchBeginListener(touch); };
    engine::Stage::instance().getEventDispatcher().addListenerForNode(listener, area);
}

// Acts on the first touch inside the polygon and ignores the others. The result is the same for a
// hit and a miss, so it tells the caller nothing about whether the start button was struck.
bool HomeForm::onTouchBeginListener(const engine::Touch& touch) {
    if (m_started || !m_startAnimation) {
        return true;
    }
    // The polygon is in the skeleton's own space, so the touch is converted into it before the
    // test.
    engine::Vec2 point = m_startAnimation->convertToNodeSpace(touch.getStartLocation());
    if (m_startPolygon.empty() || !engine::SkeletonBounds::containsPoint(m_startPolygon, point)) {
        return true;
    }
    EntityMgr::instance()->createPlayer()->m_fromHome = true;
    addParticleOnNode("res/home/effect_start_dianji.plist", m_startAnimation, engine::Vec2{0.0f, 0.0f}, 3);
    SoundManage::instance()->playSound(SOUND_BEGINBUTTON, false);
    m_startAnimation->setAnimation(0, "start", false);
    // The listener is set only now, after a hit, so the ends of the intro and idle animations
    // before it cannot reach onStartAnimationEnded() through it.
    m_startAnimation->setEndListener([this](int track) { onStartAnimationEnded(track); });
    m_startBounds.reset();
    // Stops a second touch from restarting "start" and repeating the sound and the particle while
    // the animation runs.
    m_started = true;
    return true;
}

// Only the end of "start" on track 0 leads on; an end reported for another track or with another
// current animation is ignored.
void HomeForm::onStartAnimationEnded(int track) {
    if (track != 0 || m_startAnimation->getCurrentAnimationName(0) != "start") {
        return;
    }
    SupSDK::instance()->showPopAD("home");
    SceneManager::instance()->onStatusChanged(SCENE_SELECT);
}

// Opens the box from the scheduler 0.01 s later instead of inside the notification call.
void HomeForm::tankuang(engine::RefCounted*) {
    scheduleOnce([this](float dt) { updatedui(dt); }, 0.01f, "updatedui");
}

void HomeForm::updatedui(float) {
    // Set before the box is shown, so code that runs while it opens already finds the flag true.
    EntityMgr::instance()->createPlayer()->m_rewardPending = true;
    showMessageBoxID("Item9");
}

// The dots and the more button are missing when the layout could not be built.
void HomeForm::moredot_can(engine::RefCounted*) {
    if (m_moreDot) {
        m_moreDot->setVisible(true);
    }
}

void HomeForm::coinsdot_can(engine::RefCounted*) {
    if (m_coinsDot) {
        m_coinsDot->setVisible(true);
    }
}

void HomeForm::onHideoffer(engine::RefCounted*) {
    if (m_moreButton) {
        m_moreButton->setVisible(false);
        m_moreButton->setTouchEnabled(false);
    }
}

// Does nothing when the button is already visible, so a repeated notification changes nothing.
void HomeForm::onShowoffer(engine::RefCounted*) {
    if (m_moreButton && !m_moreButton->isVisible()) {
        m_moreButton->setVisible(true);
        m_moreButton->setTouchEnabled(true);
    }
}

// The sound belongs to the press and the action to the release, so a touch that is cancelled
// starts no mini-game.
void HomeForm::onMinigameButtonClicked(engine::ui::Widget*, int type) {
    if (type == static_cast<int>(TouchEventType::Began)) {
        SoundManage::instance()->playSound(SOUND_DIANJI, false);
    } else if (type == static_cast<int>(TouchEventType::Ended)) {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        // Flushed at once, so the choice is stored before the scene change is asked for.
        store.setBool("shou", false);
        store.flush();
        // The hand's repeating action is stopped as well as hidden, since hiding a node alone does
        // not end its actions.
        m_hand->stopAllActions();
        m_hand->setVisible(false);
        SceneManager::instance()->gotoMinigame();
        EntityMgr::instance()->createPlayer()->m_videoPurpose = 4;
        SupSDK::instance()->hideOptAD();
    }
}

void HomeForm::onSettingButtonClicked(engine::ui::Widget* sender, int type) {
    if (!isButtonRelease(sender, static_cast<TouchEventType>(type))) {
        return;
    }
    // No form is added when the factory returns null. The z-order of 10 puts the settings above
    // the layout, which sits at 1.
    if (Form* form = UIFactory::instance()->showSettingForm()) {
        addChild(form, 10);
    }
}

void HomeForm::onParentsButtonClicked(engine::ui::Widget*, int type) {
    if (type == static_cast<int>(TouchEventType::Began)) {
        SoundManage::instance()->playSound(SOUND_DIANJI, false);
    } else if (type == static_cast<int>(TouchEventType::Ended)) {
        SupSDK::instance()->showParentsMail();
    }
}

// The more and coins buttons have no action of their own.
void HomeForm::onMoreButtonClicked(engine::ui::Widget*, int) {}

// The empty body is needed because wire() calls its handler without a null test.
void HomeForm::onCoinsButtonClicked(engine::ui::Widget*, int) {}
