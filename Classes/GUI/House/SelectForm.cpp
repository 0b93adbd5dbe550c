/*
 * Runs the hub screen, where the player picks a room, changes house, opens the side menu and
 * collects rewards. init() looks up the layout nodes, binds the buttons and hands over to
 * unLockRoomFunc(), which uses the saved lock flags to choose between locked curtains, unlock
 * animations and a customer's request. Other screens reach the hub through named notifications
 * that the constructor ties to handlers. Saved flags in the settings store and fields of the
 * shared Player carry state between visits. Rewards run as timed chains: a mask goes up, gold or a
 * prize flies, and the closing step removes the mask, restores the back key and may open a
 * follow-up form.
 */
#include "GUI/House/SelectForm.h"

#include "GUI/House/CongratulationForm.h"
#include "GUI/House/UIChooseColor.h"
#include "GUI/Reward/Rate.h"
#include "GUI/Reward/UILuckyForm.h"

#include "GUI/Form/GoldFlight.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIMask.h"

#include "App/SceneManager.h"
#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/ActionSteps.h"
#include "Sup/GTools.h"
#include "Sup/SupActions.h"
#include "Sup/Tools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Random.h"
#include "engine/core/TouchListener.h"
#include "engine/core/Log.h"
#include "engine/core/RefCounted.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/TextAtlas.h"

#include <algorithm>
#include <array>
#include <string>

using engine::ui::TouchEventType;

namespace {

// Tags are searched among one parent's children. The curtain and the customer hang on a room
// picture, the mask and the house glints on the form itself.
constexpr int kCurtainTag = 10;
constexpr int kCustomerTag = 77777;
constexpr int kMaskTag = 999;
constexpr int kHouseParticleTag = 50000;
constexpr int kFirstHouse = 208;
constexpr int kRewardHouse = 209;
// A pool with one distinct item can never give another one: after this many draws the repeat is allowed.
constexpr int kMaxRedraws = 16;

// Both arrays are indexed by room number, 0 for the spa to 3 for the photo room. The spelling has
// to match the layout nodes and the picture files.
const char* const kRoomNames[4] = {"Image_spa", "Image_makeup", "Image_dresseup", "Image_photo"};
const char* const kRoomPictures[4] = {"house_spa", "house_makeup", "house_dresseup", "house_photo"};
// The guided requests while rooms are still locked, by the number of open rooms after the spa.
constexpr int kGuidedItems[3] = {202, 100, 182};

engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}

// Writes through at once, so the flag is flushed before the next step runs. Where two flags change
// together, unLocunlockRoom() sets both and flushes once.
void storeBool(const char* key, bool value) {
    store().setBool(key, value);
    store().flush();
}

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Removes the child of that tag when there is one (the engine logs a missing one).
void removeTagged(engine::Node* parent, int tag) {
    if (engine::Node* child = parent->getChildByTag(tag)) {
        child->removeFromParent();
    }
}

// The suffix selects the state: "_suo" for a locked room, "_dianji" for a tapped one, empty for an
// open one. Room 1 with "_suo" gives res/house/house_makeup_suo.png.
std::string housePicture(int room, const char* suffix) {
    return std::string("res/house/") + kRoomPictures[room] + suffix + ".png";
}

} // namespace

SelectForm::SelectForm() : Form(WND_SELECT) {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    // Wraps a member function in a lambda so that each notification name maps to one handler with
    // the same signature. The lambda holds a bare this, which is why the destructor has to
    // unsubscribe the form.
    const auto on = [this, &center](const char* name, void (SelectForm::*handler)(engine::RefCounted*)) {
        center.subscribe(this, name, [this, handler](engine::RefCounted* object) { (this->*handler)(object); });
    };
    on("ENotify_Refreshbuilding", &SelectForm::RefreshBuilding);
    on("Glob_lucky", &SelectForm::ShowJiesuanLucky);
    on("Daoju_lucky", &SelectForm::showdaojuluky);
    on("UPDATE_TIP", &SelectForm::showtip);
    on("UPDATE_Ren", &SelectForm::updateroleIm);
    on("ACTION_HOUSE", &SelectForm::unLocunlockRoom);
    on("UPDATE_Ren_wu", &SelectForm::updaterolewaiIm);
    on("ENotify_Finish_WatchVideo", &SelectForm::FinishWatchVideo);
    on("SHOW_CHOOSE", &SelectForm::onshowchoose);
    on("SHOW_HOMETIP", &SelectForm::onshowhometip);
    on("BAOXIANG", &SelectForm::onshowbaoxiang);
    on("DAY_TI", &SelectForm::onshowsignti);
    on("SELECTBAO", &SelectForm::onHidebaoxiang);
    on("rewardgift", &SelectForm::rewardvideo);
    on("rate", &SelectForm::rewardrate);
}

SelectForm::~SelectForm() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

// Takes a picture of the hub without the house, achievement and role buttons: they are hidden, the
// root is captured, then they are shown again. Before init() has set the root the result is null.
// The null checks cover buttons that are not yet found.
engine::RenderTexture* SelectForm::getPictureRender() {
    const std::array<engine::Node*, 3> hidden = {m_houseLevelButton, m_chengButton, m_roleButton};
    for (engine::Node* node : hidden) {
        if (node) {
            node->setVisible(false);
        }
    }
    engine::RenderTexture* picture = m_rootNode ? captureNode(*m_rootNode, m_windowSize) : nullptr;
    for (engine::Node* node : hidden) {
        if (node) {
            node->setVisible(true);
        }
    }
    return picture;
}

bool SelectForm::init() {
    if (!Form::init()) {
        return false;
    }
    LayoutNodes layout("house.csb");
    engine::Node* background = layout.find("Image_bg");
    engine::Node* light = layout.find("Panel_guang");
    m_housePanel = layout.find("Panel_house");
    for (int i = 0; i < 4; ++i) {
        m_roomEntries.push_back(layout.find("im_" + std::to_string(i)));
        m_roomImages[i] = layout.find<engine::ui::ImageView>(kRoomNames[i], m_housePanel);
    }
    [[maybe_unused]] engine::Node* base = layout.find("Image_dizuo", m_housePanel); // the garden, never changed
    m_houseImages[0] = layout.find<engine::ui::ImageView>("Image_room", m_housePanel);
    m_houseImages[1] = layout.find<engine::ui::ImageView>("Image_room_0", m_housePanel);
    m_houseLevelButton = layout.find<engine::ui::Button>("Button_houselevel");
    m_levelText = layout.find<engine::ui::Text>("Text_level", m_houseLevelButton);
    m_houseDot = layout.find("Image_dot_0", m_houseLevelButton);
    m_roleButton = layout.find<engine::ui::ImageView>("Image_1");
    engine::Node* roleRing = layout.find("fuse_xuanze_bg_1_0", m_roleButton);
    m_signinButton = layout.find<engine::ui::Button>("Button_signin");
    m_signinDot = layout.find("Image_dot", m_signinButton);
    m_chengButton = layout.find<engine::ui::Button>("Button_cheng");
    m_chengDot = layout.find("Image_dot", m_chengButton);
    m_chengSum = layout.find<engine::ui::TextAtlas>("AtlasLabel_sum", m_chengDot);
    engine::Node* more = layout.find("Button_more");
    engine::Node* coins = layout.find("Button_coins");
    auto* game = layout.find<engine::ui::Widget>("Button_game_0");
    engine::Node* otherGame = layout.find("Button_game");
    m_rateIcon = layout.find<engine::ui::Widget>("Img_Rate");
    auto* rateClose = layout.find<engine::ui::Widget>("Img_Close", m_rateIcon);
    m_menuOpen = layout.find<engine::ui::Widget>("Btn_Open");
    m_menuClose = layout.find<engine::ui::Widget>("Btn_Close");
    m_menuHome = layout.find<engine::ui::Widget>("Btn_Home");
    m_soundOn = layout.find<engine::ui::Widget>("Btn_SoundOn");
    m_soundOff = layout.find<engine::ui::Widget>("Btn_SoundOff");
    m_musicOn = layout.find<engine::ui::Widget>("Btn_Music_on");
    m_musicOff = layout.find<engine::ui::Widget>("Btn_Music_off");
    m_giftPanel = layout.find("Panel_1");
    // The lookups above are checked here in one go, so none of the found nodes may be used before
    // this point. On failure init() leaves before anything is added to the form.
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    Player* me = player();
    me->m_resultsShown = false;
    me->m_videoPurpose = 0;
    m_requestPicture = nullptr;

    LayoutNodes::placeScaled(background);
    background->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    // Only the x coordinate is stretched to the screen width; y stays as laid out. The menu
    // buttons further down go through layoutTop() instead.
    for (engine::Node* node :
         {light, m_housePanel, static_cast<engine::Node*>(m_houseLevelButton), static_cast<engine::Node*>(m_roleButton),
          static_cast<engine::Node*>(m_signinButton), static_cast<engine::Node*>(m_chengButton), more, coins,
          static_cast<engine::Node*>(game), otherGame}) {
        node->setPositionX(node->getPosition().x * SUP_SCALE_X);
    }
    for (engine::Node* node : m_roomEntries) {
        node->setPositionX(node->getPosition().x * SUP_SCALE_X);
    }
    for (engine::Node* node : {m_menuOpen, m_menuClose, m_menuHome, m_soundOn, m_soundOff, m_musicOn, m_musicOff}) {
        GTools::layoutTop(node);
    }

    if (auto* rays =
            engine::SkeletonNode::create("res/home/fengmian_guang.json", "res/home/fengmian_guang.atlas", 1.0f)) {
        light->addChild(rays);
        rays->setAnimation(0, "animation", true);
        rays->update(0.0f);
    }

    for (int room = 0; room < 4; ++room) {
        m_roomImages[room]->setTouchEnabled(true);
        // room is captured by value because the loop variable is gone by the time of the touch.
        // One handler then serves the four rooms.
        m_roomImages[room]->setTouchCallback([this, room](engine::ui::Widget* sender, TouchEventType type) {
            onRoomButtonClicked(room, sender, static_cast<int>(type));
        });
    }
    // The two house pictures take turns. With the toggle off, picture 0 is on show and picture 1
    // hidden; with it on, the reverse. RefreshBuilding() relies on the same reading, so both
    // places must change together.
    m_houseImages[me->m_housePictureToggle ? 0 : 1]->setVisible(false);

    bindButton(m_houseLevelButton, [this] {
        if (Form* form = UIFactory::instance()->showHouseForm()) {
            addChild(form, 10);
        }
    });
    m_houseLevelButton->setLocalZOrder(1);
    m_houseDot->setVisible(me->readHometip());

    // Counts the open rooms before unLockRoomFunc() below, which can schedule KaignmentSystem(),
    // and that uses the count as a room index.
    onfang();
    allowBackKey(true);
    // Must come before the role picture is requested: updateroleIm() builds the file number as
    // role + 1, so role 0 gives fuse_xuanze_01.png, while an unset -1 would ask for
    // fuse_xuanze_00.png.
    if (me->m_currRoleId == -1) {
        me->m_currRoleId = me->readroleid();
    }

    m_roleButton->setTouchEnabled(true);
    bindButton(m_roleButton, [] { openRoleChoice(engine::Stage::instance().getRunningScene()); });
    engine::NotificationCenter::instance().post("UPDATE_Ren");
    roleRing->setLocalZOrder(-1);

    const std::string signin =
        me->m_languageFlag == 1 ? "res/signin/qiandao_01_cn.png" : "res/common/qiandao_01.png.png";
    m_signinButton->loadTextureNormal(signin);
    m_signinButton->loadTexturePressed(signin);
    m_signinButton->loadTextureDisabled(signin);
    m_signinButton->setLocalZOrder(1);
    bindButton(m_signinButton, [this] {
        if (Form* form = UIFactory::instance()->showSigninForm()) {
            addChild(form, 10);
        }
    });

    // Coming from the home screen, one pop-up greets the player: the sign-in board when fewer than
    // 7 days are collected and today's is still open, otherwise the role choice. The role choice
    // also steps in when the sign-in form could not be made.
    if (me->m_fromHome) {
        const int days = me->readSignInDays();
        const long now = static_cast<long>(Tools::getCurrentTimeMS() / 1000);
        me->m_signInAvailable = false;
        if (days < 7 && !SupLayout::isSameDay(now, me->readSigninDate())) {
            me->m_signInAvailable = true;
            m_signinDot->setVisible(true);
        }
        Form* signinForm = me->m_signInAvailable ? UIFactory::instance()->showSigninForm() : nullptr;
        if (signinForm != nullptr) {
            addChild(signinForm, 20);
        } else {
            openRoleChoice(this);
        }
    }

    // Both branches run unLockRoomFunc(), which reads neither IsFANHUI nor LIANGXU_DIAN itself.
    // IsFANHUI is raised for the coming house reward and dropped again by showNewHouse(). Clearing
    // LIANGXU_DIAN sends a later ACTION_HOUSE with a reward pending back through unLockRoomFunc().
    if (store().getBool("IsShowBAOXIANG", false) && !me->m_fromHome && store().getBool("LIANGXU_DIAN", false)) {
        storeBool("IsFANHUI", true);
        unLockRoomFunc();
        storeBool("LIANGXU_DIAN", false);
    } else {
        unLockRoomFunc();
    }

    // The menu control may be missing, so later users of m_menu test it for null. Its panel and
    // side buttons are hidden here; ShowJiesuanLucky() uses it for the position of the gold icon
    // and for the running total.
    m_menu = MenuControl::create();
    if (m_menu != nullptr) {
        addChild(m_menu, 10);
        m_menu->setCommonPanelVisible(false);
        m_menu->setLeftBtnVisible(false);
        m_menu->setRightBtnVisible(false);
    }

    // -1 means that no house has been saved yet. The first house is then stored at once, so later
    // readers of the saved id find a real one.
    int house = me->readCurrHouseID();
    if (house == -1) {
        house = kFirstHouse;
        me->saveCurrHouseID(house);
    }
    // The label counts from the first house: id 208 shows 1 and id 209 shows 2.
    // RefreshBuildingCallback() repeats the same subtraction.
    m_levelText->setString(std::to_string(house - 207));
    // Both pictures get the current house, so whichever one is on show is right. An id without an
    // item keeps the picture from the layout.
    if (const ItemSubMenu* item = me->m_itemSubMenuList.getItemSubMenuByID(house)) {
        m_houseImages[0]->loadTexture(item->m_image);
        m_houseImages[1]->loadTexture(item->m_image);
    }

    bindButton(m_chengButton, [] {
        if (Form* achievements = UIFactory::instance()->showAchievementForm()) {
            engine::Stage::instance().getRunningScene()->addChild(achievements, 1);
        }
    });
    more->setLocalZOrder(1);
    more->setVisible(false);
    coins->setLocalZOrder(1);
    coins->setVisible(false);
    game->setLocalZOrder(1);
    game->setTouchCallback([](engine::ui::Widget*, TouchEventType type) {
        if (type == TouchEventType::Began) {
            SoundManage::instance()->playSound(SOUND_DIANJI, false);
        } else if (type == TouchEventType::Ended) {
            SceneManager::instance()->gotoMinigame();
            // Purpose 4 is read in hideGoldAction(): once a gold flight has ended with this value
            // set, the store form opens.
            player()->m_videoPurpose = 4;
            SupSDK::instance()->hideOptAD();
        }
    });

    me->m_requestFulfilled = false;
    engine::NotificationCenter::instance().post("UPDATE_TIP");
    if (store().getBool("IsShowBAOXIANG", false) && !store().getBool("XIANSHIlucky", false)) {
        storeBool("XIANSHIlucky", true);
    }

    RepeatButtonAction(m_rateIcon);
    LayoutNodes::placeScaled(m_rateIcon);
    // Three conditions have to hold: the platform allows the rating, the player has not closed the
    // icon before, and ifrate is still 0.
    m_rateIcon->setVisible(SupSDK::instance()->getIsShowRate() && !store().getBool("rateclose", false) &&
                           store().getInt("ifrate", 0) == 0);
    m_rateIcon->setTouchEnabled(true);
    m_rateIcon->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
        if (type == TouchEventType::Began) {
            SoundManage::instance()->playSound(SOUND_DIANJI, false);
            ButtonAction(sender);
        } else if (type == TouchEventType::Ended) {
            sender->setScale(1.0f);
            delayExecute(this, 0.5f, [this] {
                if (Rate* rate = Rate::create()) {
                    addChild(rate, 10);
                }
            });
            delayShowReddot(sender);
        }
    });
    rateClose->setTouchEnabled(true);
    rateClose->setTouchCallback([this](engine::ui::Widget*, TouchEventType type) {
        if (type != TouchEventType::Ended) {
            return;
        }
        // Closing takes two steps: after 0.2 s the repeated button action stops and the choice is
        // saved, and 0.5 s later the icon disappears. Saving comes before hiding, so leaving the
        // hub in between still keeps the icon away next time.
        delayExecute(this, 0.2f, [this] {
            m_rateIcon->stopAllActions();
            SoundManage::instance()->playSound(SOUND_DIANJI, false);
            storeBool("rateclose", true);
            delayExecute(this, 0.5f, [this] { m_rateIcon->setVisible(false); });
        });
    });

    // fn is copied into the button's lambda, because the parameter is gone when the tap comes. The
    // action itself follows the tap by half a second.
    const auto later = [this](engine::ui::Widget* button, std::function<void()> fn) {
        bindButton(button, [this, fn] { delayExecute(this, 0.5f, fn); });
    };
    bindButton(m_menuHome, [this] {
        SupSDK::instance()->showPopAD("back");
        delayExecute(this, 0.1f, [this] {
            showMessageBoxID("Item2", AlertHandler::of(static_cast<Form*>(this), &Form::onHomeBtnCallBack), MT_YESNO);
        });
    });
    later(m_soundOn, [this] {
        SoundManage::instance()->setSoundOn(false);
        setSwitchShown(m_soundOn, m_soundOff, false);
    });
    later(m_soundOff, [this] {
        SoundManage::instance()->setSoundOn(true);
        setSwitchShown(m_soundOn, m_soundOff, true);
    });
    later(m_musicOn, [this] {
        SoundManage::instance()->setMusicOn(false);
        setSwitchShown(m_musicOn, m_musicOff, false);
    });
    later(m_musicOff, [this] {
        SoundManage::instance()->setMusicOn(true);
        setSwitchShown(m_musicOn, m_musicOff, true);
    });
    // The menu starts folded, with only the open button left on show. showMenu() later makes these
    // items visible and slides them to their places.
    for (engine::Node* node : {m_menuHome, m_soundOn, m_soundOff, m_musicOn, m_musicOff, m_menuClose}) {
        node->setVisible(false);
    }
    // While a slide is running m_menuBusy is set and taps are ignored. Otherwise a fold could
    // start in the middle of an unfold and pick its items by a visibility that is still changing.
    bindButton(m_menuOpen, [this] {
        if (!m_menuBusy) {
            showMenu();
        }
    });
    bindButton(m_menuClose, [this] {
        if (!m_menuBusy) {
            hideMenu();
        }
    });

    SupSDK::instance()->showBannerAD();
    return true;
}

// Swaps the two faces of a switch. Opacity is set along with visibility because menuItemMoveTo()
// leaves the hidden face faded to 0; making it visible alone would show nothing. It already stands
// in the right place, since showMenu() moves both faces.
void SelectForm::setSwitchShown(engine::ui::Widget* on, engine::ui::Widget* off, bool switchOn) {
    on->setVisible(switchOn);
    on->setOpacity(switchOn ? 255 : 0);
    off->setVisible(!switchOn);
    off->setOpacity(switchOn ? 0 : 255);
}

void SelectForm::onRoomButtonClicked(int room, engine::ui::Widget* sender, int type) {
    static const char* const kLockKeys[4] = {nullptr, "MakeupLock", "DressLock", "CameraLock"};
    // The spa has no lock key and is open from the start. The tip counts from the first lockable
    // room, so room 2, the dressing room, asks for tip 1.
    if (kLockKeys[room] != nullptr && !store().getBool(kLockKeys[room], false)) {
        openUnlockTip(room - 1);
        return;
    }
    if (type == static_cast<int>(TouchEventType::Began)) {
        SoundManage::instance()->playSound(SOUND_CHOOSEROOM, false);
    } else if (type == static_cast<int>(TouchEventType::Ended)) {
        sender->setScale(m_roomImages[room] == sender ? sender->getScaleX() : 1.0f);
        enterRoom(room);
    }
}

// Disables the picture first, so a second tap cannot start the change again while the tapped
// picture shows for half a second. The chosen room is stored in the player before the loading form
// appears. The spa is the one room that does not set the entry ad flag.
void SelectForm::enterRoom(int room) {
    engine::ui::ImageView* image = m_roomImages[room];
    image->setEnabled(false);
    Player* me = player();
    me->m_currRoom = static_cast<EGameRoom>(room);
    if (room != ROOM_SPA) {
        me->m_entryAd = true;
    }
    image->loadTexture(housePicture(room, "_dianji"));
    scheduleOnce([this](float dt) { turnToGameScene(dt); }, 0.5f, "turnToGameScene");
}

void SelectForm::openUnlockTip(int room) {
    if (Form* form = UIFactory::instance()->showUnlockTipForm(room)) {
        addChild(form, 20);
    }
}

// Turns the keyboard off before the loading form goes up, so a key press cannot act on the hub
// during the change. The form is added to the current scene, not to the hub.
void SelectForm::turnToGameScene(float) {
    setKeyboardEnabled(false);
    Form* loading = UIFactory::instance()->showLoadingForm();
    engine::Node* scene = SceneManager::instance()->getCurrentScene();
    if (loading != nullptr && scene != nullptr) {
        scene->addChild(loading, 5);
    }
}

// Counts achievements 8 to 22 whose saved status is still 0 and whose progress has reached the
// requirement; with a requirement of 10, progress 10 counts and 9 does not. Ids without data are
// skipped. With ignoreShown, those already announced count as well.
int SelectForm::countAchievementsDue(bool ignoreShown) const {
    Player* me = player();
    int count = 0;
    for (int id = 8; id <= 22; ++id) {
        const AchievementData* data = me->m_achievementDataList.getAchievementDataByID(id);
        if (data == nullptr || me->readAchievementStutueID(id) != 0) {
            continue;
        }
        if ((ignoreShown || me->readAchievementshow(id) == 0) && me->readAchievementID(id) >= data->m_requirement) {
            ++count;
        }
    }
    return count;
}

// Asks for achievements not yet announced, so the form does not open again for old ones. showtip()
// asks with true instead, and its dot stays until the saved status changes.
void SelectForm::showAchievement(float) {
    if (countAchievementsDue(false) == 0) {
        return;
    }
    if (Form* form = UIFactory::instance()->showCompleteForm()) {
        addChild(form, 20);
    }
}

// Shows the number of due achievements on the button's dot, or hides the dot when there are none.
// init() requests this through UPDATE_TIP.
void SelectForm::showtip(engine::RefCounted*) {
    engine::Node* dot = m_chengDot;
    const int count = countAchievementsDue(true);
    if (count < 1) {
        dot->setVisible(false);
        return;
    }
    dot->setTag(99999);
    dot->setVisible(true);
    sup::SupActions::PulseNode(dot, 1.1f, 0.9f, 1.5f, true, true);
    m_chengSum->setString(std::to_string(count));
}

// Refreshes the sign-in dot by the same rule as init(): fewer than 7 days collected and the last
// sign-in not today. The player's flag is only cleared here, once at least one day is collected;
// init() is where it gets set.
void SelectForm::onshowsignti(engine::RefCounted*) {
    Player* me = player();
    const int days = me->readSignInDays();
    const long now = static_cast<long>(Tools::getCurrentTimeMS() / 1000);
    if (days > 0) {
        me->m_signInAvailable = false;
    }
    m_signinDot->setVisible(days < 7 && !SupLayout::isSameDay(now, me->readSigninDate()));
}

void SelectForm::onshowhometip(engine::RefCounted*) {
    m_houseDot->setVisible(player()->readHometip());
}

void SelectForm::updateroleIm(engine::RefCounted*) {
    m_roleButton->loadTexture("res/common/fuse_xuanze_0" + std::to_string(player()->m_currRoleId + 1) + ".png");
}

void SelectForm::onshowchoose(engine::RefCounted*) {
    openRoleChoice(this);
}

void SelectForm::openRoleChoice(engine::Node* parent) {
    if (UIChooseColor* choice = UIChooseColor::createInst()) {
        parent->addChild(choice, 20);
    }
}

// Unfolds the items downwards from the open button in steps of 110: with the button at y 600 they
// land at 490, 380 and 270. The two faces of a switch share one target, and the sound and music
// settings decide which of them fades in. The busy flag lasts 1 s, twice the 0.5 s fade and move.
void SelectForm::showMenu() {
    m_menuOpen->setVisible(false);
    m_menuClose->setVisible(true);
    m_menuBusy = true;
    const engine::Vec2 o = m_menuOpen->getPosition();
    const bool sound = SoundManage::instance()->isSoundOn();
    const bool music = SoundManage::instance()->isMusicOn();
    menuItemMoveTo(m_menuHome, {o.x, o.y - 110}, false, true, true);
    menuItemMoveTo(m_soundOn, {o.x, o.y - 220}, false, sound, true);
    menuItemMoveTo(m_soundOff, {o.x, o.y - 220}, false, !sound, true);
    menuItemMoveTo(m_musicOn, {o.x, o.y - 330}, false, music, true);
    menuItemMoveTo(m_musicOff, {o.x, o.y - 330}, false, !music, true);
    delayExecute(this, 1.0f, [this] { m_menuBusy = false; });
}

// Slides the visible items back under the open button. The face of each switch that is hidden
// stays where it is, and showMenu() moves it to its target again next time.
void SelectForm::hideMenu() {
    m_menuOpen->setVisible(true);
    m_menuClose->setVisible(false);
    m_menuBusy = true;
    const engine::Vec2 o = m_menuOpen->getPosition();
    for (engine::Node* node : {m_menuHome, m_soundOn, m_soundOff, m_musicOn, m_musicOff}) {
        if (node->isVisible()) {
            menuItemMoveTo(node, o, true, false, false);
        }
    }
    delayExecute(this, 1.0f, [this] { m_menuBusy = false; });
}

// Runs the fade, the move and a squash together. The node is made visible and its old actions are
// stopped first, so a leftover Hide cannot strike during the new move. opaque sets the starting
// opacity; an item that is not showing ends with Hide, so it no longer stands in view as a visible
// node.
void SelectForm::menuItemMoveTo(engine::Node* node, engine::Vec2 target, bool opaque, bool showing, bool elasticOut) {
    node->setVisible(true);
    node->setOpacity(opaque ? 255 : 0);
    node->stopAllActions();
    engine::IntervalAction* fade =
        showing ? static_cast<engine::IntervalAction*>(engine::FadeIn::create(0.5f)) : engine::FadeOut::create(0.5f);
    engine::IntervalAction* move =
        sup::ActionSteps::ease(elasticOut ? engine::EaseCurve::ElasticOut : engine::EaseCurve::ElasticIn,
                               engine::MoveTo::create(0.5f, target));
    engine::IntervalAction* spawn =
        engine::Spawn::create({fade, move, sup::ActionSteps::sequence(sup::ActionSteps::squash(1.3f, 0.7f))});
    if (showing) {
        node->runAction(spawn);
    } else {
        node->runAction(engine::Sequence::create({spawn, engine::Hide::create()}));
    }
}

// The toggle tells which picture is on show. It is flipped before the fade, while the local copy
// still names the old one: with the toggle off, picture 0 fades out, picture 1 comes in, and the
// toggle is now on.
void SelectForm::RefreshBuilding(engine::RefCounted*) {
    SoundManage::instance()->playSound(SOUND_HOUSECHANGE, false);
    showPopAD(1.0f, false);
    Player* me = player();
    const bool second = me->m_housePictureToggle;
    me->m_housePictureToggle = !second;
    RefreshBuildingCallback(m_houseImages[second ? 1 : 0], m_houseImages[second ? 0 : 1]);
}

// Fades the visible house out while the other picture, now showing the chosen house, fades in under a cloud
// of glints that rises from the garden.
void SelectForm::RefreshBuildingCallback(engine::ui::ImageView* fading, engine::ui::ImageView* showing) {
    // The faded picture stays visible at opacity 0 and becomes the incoming one at the next
    // change. That is why the texture is loaded and the opacity reset before the fade-in starts.
    fading->runAction(engine::FadeOut::create(2.0f));
    // A change within 2 s of the last one would find the earlier cloud still rising, so it is
    // removed and two never overlap.
    removeTagged(this, kHouseParticleTag);
    const engine::Size size = getContentSize();
    if (auto* particles = engine::ParticleEmitter::create("res/effect/effect_choiceroom.plist")) {
        particles->setPosition({size.width / 2, size.height / 5});
        addChild(particles, 20, kHouseParticleTag);
        particles->runAction(engine::Sequence::create(
            {engine::MoveTo::create(2.0f, {size.width / 2, size.height}), engine::RemoveSelf::create()}));
    }
    const int house = player()->readCurrHouseID();
    if (const ItemSubMenu* item = player()->m_itemSubMenuList.getItemSubMenuByID(house)) {
        showing->loadTexture(item->m_image);
    }
    showing->setOpacity(0);
    showing->setVisible(true);
    showing->runAction(engine::FadeIn::create(3.0f));
    m_levelText->setString(std::to_string(house - 207));
}

// ---- The arrival decision, the unlock animations and the requests ----

void SelectForm::onfang() {
    // The furthest open room decides: each later test overrides the earlier one, so an open photo
    // room gives 3 whatever the other two flags say. None open gives 0.
    m_unlockingRoomCount = 0;
    if (store().getBool("MakeupLock", false)) {
        m_unlockingRoomCount = 1;
    }
    if (store().getBool("DressLock", false)) {
        m_unlockingRoomCount = 2;
    }
    if (store().getBool("CameraLock", false)) {
        m_unlockingRoomCount = 3;
    }
}

// dy shifts the curtain from the middle of the room picture and mirrored flips it for the room
// that faces the other way. It hangs under kCurtainTag, by which unLockRoom() finds it again to
// play the opening.
void SelectForm::addCurtain(engine::ui::ImageView* image, float dy, bool mirrored) {
    auto* curtain = engine::SkeletonNode::create("res/house/lianzi.json", "res/house/lianzi.atlas", 1.0f);
    if (curtain == nullptr) {
        return; // the loader has logged the file
    }
    const engine::Size size = image->getContentSize();
    curtain->setPosition({size.width / 2, size.height / 2 + dy});
    if (mirrored) {
        curtain->setScaleX(-1.0f);
    }
    curtain->setAnimation(0, "animation2", true);
    curtain->update(0.0f);
    image->addChild(curtain, 0, kCurtainTag);
}

// Decides what the rooms show, from the three lock flags. With the three rooms open, a random
// request follows, either at once or after the photo room's opening animation. Otherwise locked
// rooms get their curtains, and a guided request follows unless a reward is pending, the photo
// room is open but not yet animated, or the player has come from home with it locked.
void SelectForm::unLockRoomFunc() {
    const bool makeup = store().getBool("MakeupLock", false);
    const bool dress = store().getBool("DressLock", false);
    const bool camera = store().getBool("CameraLock", false);
    const bool reward = store().getBool("IsShowBAOXIANG", false);
    const bool fromHome = player()->m_fromHome;
    if (makeup && dress && camera) {
        const bool cameraAnimated = store().getBool("CameraAction", false);
        if (!fromHome && !cameraAnimated) {
            showAchievement(0.0f);
        }
        // If the photo room's opening has already been played, the request can come now. If not,
        // HomejiesuoAction() plays it and unLockRoom() makes the request at its end, so the
        // customer does not stand behind a closed curtain.
        if (cameraAnimated) {
            AssignmentSystem();
            if (fromHome) {
                return;
            }
        } else {
            HomejiesuoAction();
        }
        if (reward) {
            scheduleOnce([this](float dt) { showNewHouse(dt); }, 0.5f, "showNewHouse");
        }
        return;
    }
    if (makeup) {
        HomejiesuoAction();
    } else {
        m_roomImages[ROOM_MAKEUP]->loadTexture(housePicture(ROOM_MAKEUP, "_suo"));
        // This function can run again through ACTION_HOUSE, so an existing curtain is kept instead
        // of a second one being stacked on it.
        if (m_roomImages[ROOM_MAKEUP]->getChildByTag(kCurtainTag) == nullptr) {
            addCurtain(m_roomImages[ROOM_MAKEUP], 20.0f, false);
        }
    }
    if (!dress) {
        m_roomImages[ROOM_DRESS]->loadTexture(housePicture(ROOM_DRESS, "_suo"));
        if (m_roomImages[ROOM_DRESS]->getChildByTag(kCurtainTag) == nullptr) {
            addCurtain(m_roomImages[ROOM_DRESS], 37.0f, true);
        }
    }
    if (camera) {
        if (reward || !store().getBool("CameraAction", false)) {
            return;
        }
    } else {
        m_roomImages[ROOM_CAMERA]->loadTexture(housePicture(ROOM_CAMERA, "_suo"));
        if (m_roomImages[ROOM_CAMERA]->getChildByTag(kCurtainTag) == nullptr) {
            addCurtain(m_roomImages[ROOM_CAMERA], 0.0f, false);
        }
        if (reward || fromHome) {
            return;
        }
    }
    showAchievement(0.0f);
    scheduleOnce([this](float) { KaignmentSystem(); }, 0.5f, "updateAppear");
}

// Plays the opening of each room that is unlocked but has not had its animation. The locked look
// is put back first, with a fresh curtain, so that there is something to open half a second later.
// The action flag is saved straight away, so a second call does not play the same room again.
void SelectForm::HomejiesuoAction() {
    struct Step {
        const char* lock;
        const char* action;
        int room;
        float dy;
        bool mirrored;
    };
    static const Step kSteps[3] = {{"MakeupLock", "MakeupAction", ROOM_MAKEUP, 10.0f, false},
                                   {"CameraLock", "CameraAction", ROOM_CAMERA, 20.0f, false},
                                   {"DressLock", "DressAction", ROOM_DRESS, 20.0f, true}};
    for (const Step& step : kSteps) {
        if (!store().getBool(step.lock, false) || store().getBool(step.action, false)) {
            continue;
        }
        engine::ui::ImageView* image = m_roomImages[step.room];
        image->loadTexture(housePicture(step.room, "_suo"));
        removeTagged(image, kCurtainTag);
        addCurtain(image, step.dy, step.mirrored);
        const int room = step.room;
        // The lock name makes the timer key different for each room. If makeup and dress are both
        // due, unLockRoomMakeupLock and unLockRoomDressLock wait side by side instead of sharing
        // one key.
        scheduleOnce([this, room](float) { unLockRoom(room); }, 0.5f, std::string("unLockRoom") + step.lock);
        SupSDK::instance()->showInterstitialVideoAd("house");
        storeBool(step.action, true);
    }
}

// Second half of the opening: the curtain plays its one-time animation, the picture changes to the
// open room, and the lock state is saved. A missing curtain skips just its animation. The photo
// room is the last one, so it also brings the first random request.
void SelectForm::unLockRoom(int room) {
    engine::ui::ImageView* image = m_roomImages[room];
    if (auto* curtain = dynamic_cast<engine::SkeletonNode*>(image->getChildByTag(kCurtainTag))) {
        curtain->setAnimation(0, "animation", false);
    }
    image->loadTexture(housePicture(room, ""));
    addParticleOnWidget("res/house/effect_fangjianjiesuo.plist", image);
    SoundManage::instance()->playSound(SOUND_ROOMJIESUO, false);
    player()->saveRoomLockStatus();
    if (room == ROOM_CAMERA) {
        AssignmentSystem();
    }
}

// Gives house 209 and shows the congratulation form. NEWHOUSE_DONG is saved first, so that
// unLocunlockRoom() does not schedule the reward again. If the form could not be made, unblock()
// runs directly, since no closing would come to remove the mask.
void SelectForm::showNewHouse(float) {
    storeBool("NEWHOUSE_DONG", true);
    Player* me = player();
    me->SetSubMenuItemStatusByID(kRewardHouse, true);
    // The hub's buttons and back key act again once the reward has been shown.
    auto unblock = [this] {
        removeTagged(this, kMaskTag);
        storeBool("IsFANHUI", false);
    };
    auto* form =
        dynamic_cast<CongratulationForm*>(UIFactory::instance()->showCongratulationForm(kRewardHouse, nullptr));
    if (form != nullptr) {
        form->setOnClosed(unblock);
        addChild(form, 20);
    }
    // The flag has to be read before it is cleared below. While it is still set, no request is
    // made from here.
    if (!store().getBool("IsShowBAOXIANG", false)) {
        AssignmentSystem();
    }
    storeBool("IsShowBAOXIANG", false);
    me->saveHometip(true);
    m_houseDot->setVisible(me->readHometip());
    if (form == nullptr) {
        unblock();
    }
}

// Answers ACTION_HOUSE. Without a pending reward the room display is refreshed, but only while
// some room is locked. With a reward and no LIANGXU_DIAN it goes through unLockRoomFunc(). With
// both set, the new house follows under a mask, provided the photo room is open and the house has
// not been given before.
void SelectForm::unLocunlockRoom(engine::RefCounted*) {
    const bool all = store().getBool("MakeupLock", false) && store().getBool("DressLock", false) &&
                     store().getBool("CameraLock", false);
    if (!store().getBool("IsShowBAOXIANG", false)) {
        if (!all) {
            unLockRoomFunc();
        }
        return;
    }
    if (!store().getBool("LIANGXU_DIAN", false)) {
        unLockRoomFunc();
        return;
    }
    if (!store().getBool("CameraLock", false) || store().getBool("NEWHOUSE_DONG", false)) {
        return;
    }
    if (UIMask* mask = UIMask::create(kMaskTag)) {
        addChild(mask, 20, kMaskTag);
    }
    scheduleOnce([this](float dt) { showNewHouse(dt); }, 0.5f, "showNewHouse");
    store().setBool("IsFANHUI", true);
    store().setBool("LIANGXU_DIAN", false);
    store().flush();
}

// Draws the next request: one of the first three rooms but not the last one used, then an item
// from the role's pool for that room. Returns false when the role has no data or the pool gives no
// tickets; roleId and room are already written by then, itemId is not.
bool SelectForm::randomAllData(int& room, int& roleId, int& itemId) {
    Player* me = player();
    roleId = me->readroleid();
    room = Tools::randomIndex(3);
    // One of three values is barred at most, so two remain and the loop comes to an end.
    while (room == me->m_lastRequestRoom) {
        room = Tools::randomIndex(3);
    }
    const RandomData* data = me->m_randomDataList.getRandomDataByID(roleId);
    if (data == nullptr) {
        engine::log("SelectForm: role %d has no request pools; no request", roleId);
        return false;
    }
    const std::vector<int>& pool = room == 0 ? data->m_spaPool : room == 1 ? data->m_makeupPool : data->m_dressPool;
    std::vector<int> tickets;
    for (int id : pool) {
        const ItemSubMenu* item = me->m_itemSubMenuList.getItemSubMenuByID(id);
        // Each item goes in as often as its weight says, so a plain index draw is weighted.
        // Weights 2 and 3 give five tickets and chances of 40 and 60 percent. Unknown items and
        // weights of 0 or less add none.
        for (int i = 0; item != nullptr && i < item->m_weight; ++i) {
            tickets.push_back(id);
        }
    }
    engine::log("isize = %d\n", static_cast<int>(tickets.size()));
    if (tickets.empty()) {
        engine::log("SelectForm: the pool of room %d of role %d has no tickets; no request", room, roleId);
        return false;
    }
    int index = Tools::randomIndex(static_cast<int>(tickets.size()));
    engine::log("index = %d\n", index);
    for (int redraw = 0; redraw < kMaxRedraws && tickets[index] == me->m_lastRequestItem; ++redraw) {
        index = Tools::randomIndex(static_cast<int>(tickets.size()));
        engine::log("index = %d\n", index);
    }
    itemId = tickets[index];
    return true;
}

// Makes the fixed requests of the opening stage. The early return for three open rooms also keeps
// the count within the three entries of kGuidedItems. With one room open after the spa, room 1
// asks for item 100.
void SelectForm::KaignmentSystem() {
    if (m_unlockingRoomCount == 3 || (store().getBool("MakeupLock", false) && store().getBool("CameraLock", false) &&
                                      store().getBool("DressLock", false))) {
        return;
    }
    int room = 0;
    int roleId = player()->readroleid();
    int itemId = 0;
    (void)randomAllData(room, roleId, itemId);
    // The drawn room and item are replaced by the guided ones. The role stays as read from the
    // save, whether or not the draw succeeded.
    room = m_unlockingRoomCount;
    itemId = kGuidedItems[room];
    showRequest(room, roleId, itemId, 76.0f);
}

void SelectForm::AssignmentSystem() {
    int room = 0;
    int roleId = 0;
    int itemId = 0;
    if (!randomAllData(room, roleId, itemId)) {
        return;
    }
    showRequest(room, roleId, itemId, 86.0f);
}

// Puts a customer with a request bubble into the room. Room and item are remembered so that the
// next draw can avoid them, and the role becomes the current one. An unknown item leaves the
// bubble empty. Positions are fixed points inside the room picture.
void SelectForm::showRequest(int room, int roleId, int itemId, float sparkleX) {
    Player* me = player();
    me->m_lastRequestRoom = room;
    me->m_lastRequestItem = itemId;
    me->m_currRoleId = roleId;
    engine::ui::ImageView* image = m_roomImages[room];
    auto* customer = engine::ui::ImageView::create("res/house/house_girl_" + std::to_string(roleId + 1) + ".png");
    customer->setPosition({76.0f, 133.0f});
    customer->setScale(0.8f);
    // A second request in the same room takes the place of the first customer.
    removeTagged(image, kCustomerTag);
    image->addChild(customer, 5, kCustomerTag);
    addParticleOnNode("res/effect/effect_bg_star.plist", image, {sparkleX, 133.0f}, 10);
    m_requestPicture = customer;
    auto* bubble = engine::ui::ImageView::create("res/common/common_demand.png");
    bubble->setPosition({164.0f, 249.0f});
    bubble->setScale(0.9f);
    customer->addChild(bubble);
    const ItemSubMenu* item = me->m_itemSubMenuList.getItemSubMenuByID(itemId);
    if (item != nullptr) {
        auto* icon = engine::ui::ImageView::create(item->m_missionIcon);
        icon->setPosition({79.0f, 54.0f});
        icon->setScale(0.7f);
        bubble->addChild(icon);
    }
    const float s = bubble->getScaleX();
    // The pulse limits are multiplied by the bubble's own scale of 0.9, so it swings between 0.81
    // and 0.99 instead of jumping to full size.
    sup::SupActions::PulseNode(bubble, 1.1f * s, 0.9f * s, 1.0f, true, true);
}

// m_requestPicture serves here as a sign that a request has been shown. The pictures are then
// found by tag, because more than one room can hold a customer. Three rooms are enough, since
// neither kind of request goes to the photo room.
void SelectForm::updaterolewaiIm(engine::RefCounted*) {
    if (m_requestPicture == nullptr) {
        return;
    }
    const std::string picture = "res/house/house_girl_" + std::to_string(player()->m_currRoleId + 1) + ".png";
    for (int room = 0; room < 3; ++room) {
        if (auto* customer = dynamic_cast<engine::ui::ImageView*>(m_roomImages[room]->getChildByTag(kCustomerTag))) {
            customer->loadTexture(picture);
        }
    }
}

namespace {

constexpr int kGoldMaskTag = 333;

} // namespace

// Starts the flight of won gold to the menu's gold icon. An object that is not an IntegerBox
// counts as 0 gold. Amounts that arrive during a flight are added up, so 20 and 30 later fly
// together as 50, and negative ones add nothing.
void SelectForm::ShowJiesuanLucky(engine::RefCounted* object) {
    auto* amount = dynamic_cast<engine::IntegerBox*>(object);
    const int gold = amount ? amount->getValue() : 0;
    // One flight at a time: a second one would take over the coins of the first, so it waits its turn.
    if (m_goldFlight.getCoinCount() > 0) {
        m_queuedGold += std::max(gold, 0);
        return;
    }
    // Nothing to fly: pay nothing and leave the hub usable rather than blocked for good.
    if (gold <= 0) {
        engine::log("SelectForm: no gold flight for %d", gold);
        allowBackKey(true);
        return;
    }
    // Clear: it lies above the coins, which must shine, not sit in the dark.
    addChild(UIMask::create(0, true), 23, kGoldMaskTag);
    SceneManager::instance()->removeUnusedTextures();
    const engine::Size window = engine::Stage::instance().getWindowSize();
    GoldFlight::Path path;
    path.start = {window.width / 2 - 100, window.height / 2 + 220};
    // Spreads the coins over about 3 s whatever the amount: 10 coins start 0.3 s apart, 30 coins
    // 0.1 s apart.
    path.interval = 3.0f / static_cast<float>(GoldFlight::coinsFor(gold));
    // Above the hub's pop-ups: the sign-in pays its chests through this flight while its board stays open.
    path.coinZ = 24;
    path.countZ = 25;
    // Shown only while the coins land; the whole amount is paid once, at the end.
    m_goldFlight.start(
        gold, path, m_menu ? m_menu->getGoldIconPosition() : engine::Vec2{},
        [this](int paid) {
            // This changes the displayed total alone. With 100 gold owned and 30 landed it reads
            // 130, while m_gold stays 100 until hideGoldAction() adds the amount.
            if (m_menu) {
                m_menu->setGoldsetTotalSum(paid + EntityMgr::instance()->createPlayer()->m_gold);
            }
        },
        [this] { hideGoldAction(); });
}

// Ends a flight: the whole amount is added and saved, then the mask goes and the back key returns.
// Waiting gold goes first, so the store or video form opens after the last flight and not between
// two.
void SelectForm::hideGoldAction() {
    removeChildByTag(GoldFlight::kCountTag);
    // The local variable hides the file's player() helper, so the manager is called directly.
    Player* player = EntityMgr::instance()->createPlayer();
    player->addGold(m_goldFlight.getAmount());
    player->saveTotalGoldSum();
    removeChildByTag(kGoldMaskTag);
    allowBackKey(true);
    if (m_queuedGold > 0) {
        // From the next frame: this runs inside the ending flight.
        const int next = m_queuedGold;
        m_queuedGold = 0;
        scheduleOnce([this, next](float) { ShowJiesuanLucky(engine::IntegerBox::create(next)); }, 0.0f, "queuedGold");
        return;
    }
    if (player->m_videoPurpose == 4) {
        if (Form* shop = UIFactory::instance()->showStoreForm()) {
            SceneManager::instance()->getCurrentScene()->addChild(shop, 5);
        }
    } else if (player->m_videoPurpose == 2) {
        if (Form* video = UIFactory::instance()->showVideoForm(1, player->m_videoArgument)) {
            addChild(video, 10);
        }
    }
}

// ---- The gift box, the prize reveal, the host's rewards and the lucky draw ----

namespace {

constexpr int kGiftBoxTag = 90000;
constexpr int kGiftBoxZ = 10;
constexpr float kGiftBoxScale = 1.3f;
constexpr int kPrizeTag = 5000;
constexpr int kPrizeLightTag = 6000;
constexpr int kGiftVideoGold = 20;
constexpr int kRatingGold = 200;

// The reward overlay of a gold reward, on parent at z-order 10 (the running scene when null).
void showGoldOverlay(engine::Node* parent, float scale, int amount) {
    Form* overlay = UIFactory::instance()->showBuySuccessForm("imgs/bank/gold1.png", 0, scale, {}, amount);
    engine::Node* at = parent != nullptr ? parent : engine::Stage::instance().getRunningScene();
    if (overlay != nullptr && at != nullptr) {
        at->addChild(overlay, 10);
    }
}

void postGoldTotal(int total) {
    engine::NotificationCenter::instance().post("TOTAL_GLOB", engine::IntegerBox::create(total));
}

} // namespace

// Searches by tag at each call instead of keeping a pointer, so a box that has been removed comes
// back as null. Callers have to test for that.
engine::SkeletonNode* SelectForm::getGiftBox() const {
    return dynamic_cast<engine::SkeletonNode*>(m_rootNode->getChildByTag(kGiftBoxTag));
}

void SelectForm::setrateicon(bool visible) {
    m_rateIcon->setVisible(visible);
}

void SelectForm::onshowbaoxiang(engine::RefCounted*) {
    // Tries every 5 s until a box is out. DropGiftTimer() stops the timer itself after a drop, so
    // the next box needs another BAOXIANG notification.
    schedule([this](float dt) { DropGiftTimer(dt); }, "DropGiftTimer", 5.0f);
}

// Drops a gift box if ads are included and enabled, a reward ad is ready, the video form is closed
// and no box is there yet. When a condition fails the timer keeps running and asks again at the
// next tick.
void SelectForm::DropGiftTimer(float) {
    SupSDK* sdk = SupSDK::instance();
    if (!sdk->getisIncludeAd() || !sdk->getisShowJiLi() ||
        !(sdk->hasAwardVideoGiftAd() || sdk->hasAwardINTERSTITIALGiftAd())) {
        return;
    }
    if (UIManager::instance()->findForm(WND_VIDEO) != nullptr || m_rootNode->getChildByTag(kGiftBoxTag) != nullptr) {
        return;
    }
    const int n = engine::Random::instance().uniformInt(1, 3);
    auto* box = engine::SkeletonNode::create("res/common/box.json", "res/common/box.atlas", kGiftBoxScale);
    if (box == nullptr) {
        return; // the loader has logged the file; the timer tries again
    }
    const engine::Size window = engine::Stage::instance().getWindowSize();
    box->setPosition({0.2f * window.width, 0.1f * window.height});
    // The number picks a matching pair: 2 plays diaoluo_box02 once and then loops stand_box02.
    box->setAnimation(0, "diaoluo_box0" + std::to_string(n), false);
    box->addAnimation(0, "stand_box0" + std::to_string(n), true);
    m_rootNode->addChild(box, kGiftBoxZ, kGiftBoxTag);
    box->update(0.0f);
    // The landing is tied to the "sound" event of the animation, not to a fixed time. Until
    // onGiftBoxLanded() has run, the polygon for this box is not set.
    box->setEventListener([this, box](const std::string& name, int, float, const std::string&) {
        if (name == "sound") {
            box->runAction(
                sup::ActionSteps::sequence({engine::DelayTime::create(0.2f)}, [this] { onGiftBoxLanded(); }));
        }
    });
    unschedule("DropGiftTimer");
}

// Measures the tap area of the landed box and keeps a copy, so touches need no new measurement.
// Without a "collision" polygon the copy is empty, which the touch handler treats as no hit.
void SelectForm::onGiftBoxLanded() {
    engine::SkeletonNode* box = getGiftBox();
    if (box == nullptr) {
        return;
    }
    m_giftBounds.update(box->getSkeleton());
    const engine::SkeletonBounds::Polygon* polygon =
        m_giftBounds.getPolygon(box->findAttachment("collision", "collision"));
    m_giftPolygon = polygon != nullptr ? *polygon : engine::SkeletonBounds::Polygon{};
    if (polygon == nullptr) {
        engine::log("SelectForm: res/common/box.json shows no \"collision\" polygon; the box cannot be tapped");
    }
    SoundManage::instance()->playSound(SOUND_LIWUDIAOLUO, false);
    // One listener serves every box to come: it asks for the box on screen at each touch.
    if (!m_giftListening) {
        m_giftListening = true;
        engine::TouchListener* listener = engine::TouchListener::create();
        // Touches are not swallowed, so the rooms and buttons under the panel still receive
        // theirs.
        listener->setSwallowTouches(false);
        listener->onBegan = [this](const engine::Touch& touch) { return onTouchBeginListener(touch); };
        engine::Stage::instance().getEventDispatcher().addListenerForNode(listener, m_giftPanel);
    }
}

bool SelectForm::onTouchBeginListener(const engine::Touch& touch) {
    engine::SkeletonNode* box = getGiftBox();
    if (box == nullptr || m_giftPolygon.empty()) {
        return true;
    }
    // The touch is converted into the box's own space, the one in which the polygon is kept, so
    // the box's position and scale are accounted for. Purpose 2 makes the video form open again
    // after the gold or prize has been shown.
    if (engine::SkeletonBounds::containsPoint(m_giftPolygon, box->convertToNodeSpace(touch.getStartLocation()))) {
        player()->m_videoPurpose = 2;
        if (Form* video = UIFactory::instance()->showVideoForm(1, 0)) {
            addChild(video, 10);
        }
    }
    return true;
}

// Removes the box and its tap area together, so an old polygon cannot be used for the next box
// while it is still falling.
void SelectForm::onHidebaoxiang(engine::RefCounted*) {
    removeTagged(m_rootNode, kGiftBoxTag);
    m_giftPolygon.clear();
}

// Reveals a won item in the middle of the screen, lit from behind, for 2 s before it flies to its
// room. REMOVE_LUCKY is posted in each case, even when nothing is shown. One prize at a time: a
// second one, or an unknown item, just gives the back key back.
void SelectForm::showdaojuluky(engine::RefCounted* object) {
    auto* id = dynamic_cast<engine::IntegerBox*>(object);
    const ItemSubMenu* item = id ? player()->m_itemSubMenuList.getItemSubMenuByID(id->getValue()) : nullptr;
    engine::NotificationCenter::instance().post("REMOVE_LUCKY");
    if (item == nullptr || m_prize != nullptr) {
        engine::log("SelectForm: no prize to reveal for item %d", id ? id->getValue() : -1);
        allowBackKey(true);
        return;
    }
    addChild(UIMask::create(0), 23, kGoldMaskTag);
    // The id is kept because the item is looked up again after the 2 s wait to find its room.
    m_prizeItem = item->m_id;
    const engine::Size window = engine::Stage::instance().getWindowSize();
    auto* prize = engine::ui::ImageView::create(item->m_icon);
    prize->setPosition({window.width / 2 + 20, window.height / 2 + 20});
    prize->setScale(2.0f);
    addChild(prize, 24, kPrizeTag);
    m_prize = prize;
    if (engine::ui::Widget* light = engine::ui::LayoutLoader::loadNodeTree("res/common/welldone.csb")) {
        if (auto* rays = engine::ui::findNode<engine::ui::ImageView>(light, "Image_1")) {
            rays->loadTexture("res/common/common_guangshu.png");
        }
        const engine::Size size = prize->getContentSize();
        light->setScale(0.5f);
        light->setPosition({size.width / 2, size.height / 2});
        prize->addChild(light, -1, kPrizeLightTag);
        if (engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline("res/common/welldone.csb")) {
            light->runAction(timeline);
            timeline->play("animation", true);
        }
    }
    SoundManage::instance()->playSound(SOUND_KAIBAOXIANGDAOJU, false);
    scheduleOnce([this](float dt) { showdaojuupdat(dt); }, 2.0f, "showdaojuupdat");
}

// Takes the light away and sends the prize to its room's entry, 1 s of flight followed by 1 s of
// fading. The room is clamped to 0 to 3 because it indexes the four entries; an item no longer
// found goes to room 0.
void SelectForm::showdaojuupdat(float) {
    removeTagged(m_prize, kPrizeLightTag);
    const ItemSubMenu* item = player()->m_itemSubMenuList.getItemSubMenuByID(m_prizeItem);
    const int room = item != nullptr ? std::clamp(item->m_room, 0, 3) : 0;
    engine::Node* door = m_roomEntries[room];
    // The entry and the prize have different parents, so the position goes from the entry's parent
    // to world space and from there into this form.
    const engine::Vec2 target = convertToNodeSpace(door->getParent()->convertToWorldSpace(door->getPosition()));
    m_prize->runAction(sup::ActionSteps::sequence({engine::MoveTo::create(1.0f, target), engine::FadeOut::create(1.0f)},
                                                  [this] { Removeshowdaojuluky(); }));
}

// Closes the reveal. Setting m_prize to null is what lets showdaojuluky() accept the next prize.
// With purpose 2 the video form returns, this time on the running scene.
void SelectForm::Removeshowdaojuluky() {
    removeChildByTag(kGoldMaskTag);
    removeChildByTag(kPrizeTag);
    m_prize = nullptr;
    allowBackKey(true);
    Player* me = player();
    if (me->m_videoPurpose == 2) {
        if (Form* video = UIFactory::instance()->showVideoForm(1, me->m_videoArgument)) {
            if (engine::Scene* scene = engine::Stage::instance().getRunningScene()) {
                scene->addChild(video, 10);
            }
        }
    }
}

// Announces the new total by notification and leaves m_gold untouched here: 100 gold owned posts
// 120. The overlay with the 20 follows 0.1 s later.
void SelectForm::rewardvideo(engine::RefCounted*) {
    postGoldTotal(player()->m_gold + kGiftVideoGold);
    delayExecute(this, 0.1f, [this] { showGoldOverlay(this, 1.0f, kGiftVideoGold); });
}

// Takes the rating icon away first, then announces the total with 200 more. The overlay goes onto
// the running scene, as no parent is given.
void SelectForm::rewardrate(engine::RefCounted*) {
    setrateicon(false);
    postGoldTotal(player()->m_gold + kRatingGold);
    showGoldOverlay(nullptr, 0.5f, kRatingGold);
}

void SelectForm::FinishWatchVideo(engine::RefCounted*) {
    // Leaves the notification first and opens the lucky draw 0.1 s later from a timer.
    scheduleOnce([this](float dt) { updatefinish(dt); }, 0.1f, "updatefinish");
}

void SelectForm::updatefinish(float) {
    // One draw at a time: a second finished video while the cards are open adds none.
    if (UILuckyForm* lucky = UILuckyForm::createInst()) {
        if (engine::Scene* scene = engine::Stage::instance().getRunningScene()) {
            scene->addChild(lucky, 20);
        }
    }
}
