/*
 * Runs the bar of buttons and the gold counter shown over the rooms. init() takes the widgets from
 * the menu layout of the player's language, places and wires them, and the setters then let other
 * code show or hide single parts. A gold total is either only drawn or also stored in the player
 * and saved; "TOTAL_GLOB" takes the second way. Left and right taps go to the current room's form,
 * the room buttons switch rooms through the game scene, and the select button asks for a yes
 * before it leaves.
 */
#include "GUI/Form/MenuControl.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"

#include "App/GameScene.h"
#include "App/SceneManager.h"
#include "App/createInitialised.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameForm.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/SupActions.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

#include <initializer_list>
#include <string>

using engine::ui::TouchEventType;

namespace {

constexpr int kGiftButtonTag = 180;
constexpr int kRoomPopupTag = 60000;

// The form becomes a child of the scene and not of the bar, so hiding the bar does not hide it.
// Nothing happens when the form or the scene is null.
void addToCurrentScene(Form* form, int z) {
    engine::Scene* scene = SceneManager::instance()->getCurrentScene();
    if (form && scene) {
        scene->addChild(form, z);
    }
}

// The twinkle over a room button runs the bar's own timeline from the given layout file.
void playTwinkle(engine::Node* button, const std::string& file) {
    // The twinkle is decoration: without the particle or the timeline the button simply has none,
    // and init() goes on.
    engine::Node* particle = engine::ui::findNode(button, "Particle_1");
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(file);
    if (!particle || !timeline) {
        return;
    }
    particle->runAction(timeline);
    timeline->play("animation", true);
}

bool inGameScene() {
    return SceneManager::instance()->getCurrentSceneId() == SCENE_GAME;
}

// The form of the room the player is in; only in the game scene.
Form* currentRoomForm() {
    // The scene id is tested first, so the game scene is asked for its form only while it is the
    // current one.
    GameScene* scene = inGameScene() ? GameScene::current() : nullptr;
    return scene ? scene->getGameForm() : nullptr;
}

// Whether the game scene switched to the room.
bool exchangeRoom(EGameRoom room) {
    GameScene* scene = GameScene::current();
    if (!scene) {
        return false;
    }
    scene->ExChangeAndBgAndGameForm(room);
    // Success is read back from the player's current room after the call, so a switch that left
    // the player elsewhere gives false. It is also true if the player was in that room before and
    // stayed there.
    return EntityMgr::instance()->createPlayer()->m_currRoom == room;
}

// The make-up and dress-up rooms keep a pop-up on tag 60000 that their rest() clears.
GameForm* roomWithPopup(WINDOW_ID id) {
    // The cast gives null both when no form has this id and when the form is not a GameForm, so
    // one test covers both.
    auto* form = dynamic_cast<GameForm*>(UIManager::instance()->findForm(id));
    return form && form->getChildByTag(kRoomPopupTag) ? form : nullptr;
}

} // namespace

MenuControl* MenuControl::create() {
    return createInitialised<MenuControl>();
}

MenuControl::MenuControl() {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.subscribe(this, "TOTAL_GLOB", [this](engine::RefCounted* object) { setGenXinTotalSum(object); });
    center.subscribe(this, "HIDEBAOXIANG", [this](engine::RefCounted* object) { HidBox(object); });
}

// The subscribed lambdas hold a bare this, so they must not outlive the bar.
MenuControl::~MenuControl() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

// The members are filled straight from the look-ups, so after a false result some may be null. The
// other methods use them without a test, which makes a successful init() their precondition.
bool MenuControl::init() {
    if (!BaseControl::init()) {
        return false;
    }
    Player* player = EntityMgr::instance()->createPlayer();
    // A language flag of 1 picks the "_cn" layout; both files must offer the same node names,
    // because the look-ups below do not differ by language.
    const std::string file = player->m_languageFlag == 1 ? "menu_cn.csb" : "menu.csb";
    LayoutNodes layout(file);
    m_root = layout.getRoot();
    m_commonPanel = layout.find<engine::ui::Widget>("Panel_menu");
    m_selectButton = layout.find<engine::ui::Button>("Button_select");
    m_settingButton = layout.find<engine::ui::Button>("Button_setting");
    m_gameButton = layout.find<engine::ui::Button>("Button_game");
    m_toDressButton = layout.find<engine::ui::Button>("Button_todress");
    m_toMakeupButton = layout.find<engine::ui::Button>("Button_tomakeup");
    m_toCameraButton = layout.find<engine::ui::Button>("Button_tocamera");
    m_leftButton = layout.find<engine::ui::Button>("Button_left");
    m_rightButton = layout.find<engine::ui::Button>("Button_right");
    m_goldPanel = layout.find<engine::ui::Widget>("Image_gold_bg");
    m_panelPos = layout.find<engine::ui::Widget>("Panel_1");
    m_promotionPanel = layout.find<engine::ui::Widget>("Panel_9");
    engine::Node* goldIcon = layout.find("Image_gold", m_goldPanel);
    m_goldLabel = layout.find<engine::ui::TextAtlas>("AtlasLabel_value", m_goldPanel);
    m_plusSign = layout.find<engine::ui::Widget>("Image_plus", m_goldPanel);
    m_storeEntry = layout.find<engine::ui::Widget>("Image_game", m_goldPanel);
    m_giftButton = layout.find<engine::ui::Button>("Button_dev", m_panelPos);
    if (!layout.isComplete()) {
        return false;
    }
    // Added only after the completeness check, so a refused layout never appears in the bar.
    addChild(m_root, 1);

    // Each node is listed once, since scaling a position twice would move it too far. The three
    // room buttons are not listed and keep the position the layout gives them; the counter's parts
    // sit below the gold panel and move with it.
    const std::initializer_list<engine::Node*> scaled = {m_commonPanel, m_selectButton, m_settingButton,
                                                         m_gameButton,  m_panelPos,     m_leftButton,
                                                         m_rightButton, m_goldPanel,    m_promotionPanel};
    for (engine::Node* node : scaled) {
        LayoutNodes::placeScaled(node);
    }

    const auto wire = [this](engine::ui::Widget* widget,
                             void (MenuControl::*handler)(engine::ui::Widget*, TouchEventType)) {
        // Touches are switched on explicitly because not all wired widgets are buttons: the store
        // entry is looked up as a plain widget.
        widget->setTouchEnabled(true);
        widget->setTouchCallback(
            [this, handler](engine::ui::Widget* sender, TouchEventType type) { (this->*handler)(sender, type); });
    };
    wire(m_selectButton, &MenuControl::onSelectButtonClicked);
    wire(m_settingButton, &MenuControl::onSettingButtonClicked);
    wire(m_toDressButton, &MenuControl::onToDressButtonClicked);
    wire(m_toMakeupButton, &MenuControl::onToMakeupButtonClicked);
    wire(m_toCameraButton, &MenuControl::onToCameraButtonClicked);
    wire(m_leftButton, &MenuControl::onLeftButtonClicked);
    wire(m_rightButton, &MenuControl::onRightButtonClicked);
    wire(m_storeEntry, &MenuControl::onStoreButtonClicked);

    m_gameButton->setVisible(false);
    m_gameButton->setScale(1.1f);
    // The room buttons start hidden, and the setters below bring up those a room needs.
    for (engine::ui::Button* room : {m_toDressButton, m_toMakeupButton, m_toCameraButton}) {
        room->setVisible(false);
    }
    playTwinkle(m_toDressButton, file);
    playTwinkle(m_toMakeupButton, file);
    playTwinkle(m_toCameraButton, "menu.csb");

    m_giftButton->setLocalZOrder(1);
    m_giftButton->setVisible(false);
    m_giftButton->setTag(kGiftButtonTag);
    // Hides the gift button and a box placed in this panel too, whatever their own visibility,
    // until setPanelPosVisible(true).
    m_panelPos->setVisible(false);

    sup::SupActions::PulseNode(m_rightButton, 1.1f, 1.2f, 1.1f, true, true);

    // Read in world space and only after the gold panel has been scaled; before that step it would
    // give the unscaled place.
    m_goldIconPosition = goldIcon->convertToWorldSpaceAR(engine::Vec2{});
    m_plusSign->setVisible(false);
    // Draws the player's stored gold, and writes the same number back and saves it.
    setGoldTotalSum(player->m_gold);

    m_promotionPanel->setVisible(false);
    return true;
}

// Only draws. A total equal to the cap is shown as it is, without the plus; one more shows the cap
// with the plus beside it. The player's real total is not cut.
void MenuControl::showGold(int n) {
    const bool capped = n > kGoldDisplayCap;
    m_goldLabel->setString(std::to_string(capped ? kGoldDisplayCap : n));
    m_plusSign->setVisible(capped);
}

// Sets the total, it does not add to it: with 80 in the player, a call with 100 leaves 100. The
// uncapped number is what gets stored and saved.
void MenuControl::setGoldTotalSum(int n) {
    showGold(n);
    Player* player = EntityMgr::instance()->createPlayer();
    player->m_gold = n;
    player->saveTotalGoldSum();
}

// Changes the shown number alone; the player's total and the saved one stay as they are, so the
// two can differ until setGoldTotalSum() is called.
void MenuControl::setGoldsetTotalSum(int n) {
    showGold(n);
}

// The object must be an IntegerBox holding the new total, not a difference. The cast also yields
// null for a null object, so a post without a value ends in the log line and leaves the gold
// alone.
void MenuControl::setGenXinTotalSum(engine::RefCounted* object) {
    if (auto* total = dynamic_cast<engine::IntegerBox*>(object)) {
        setGoldTotalSum(total->getValue());
    } else {
        engine::log("MENU: \"TOTAL_GLOB\" without a gold total ignored");
    }
}

void MenuControl::HidBox(engine::RefCounted*) {
    hiddenbox();
}

// Does nothing when no box is there, so it may be called repeatedly.
void MenuControl::hiddenbox() {
    if (m_panelPos->getChildByTag(kBoxTag)) {
        m_panelPos->removeChildByTag(kBoxTag);
    }
}

void MenuControl::setCommonPanelVisible(bool visible) {
    m_commonPanel->setVisible(visible);
}
// The store entry lies below the gold panel, so it can be seen only while that panel is visible as
// well.
void MenuControl::setStoreBtnVisible(bool visible) {
    m_storeEntry->setVisible(visible);
}
void MenuControl::setToDressBtnVisible(bool visible) {
    m_toDressButton->setVisible(visible);
}
void MenuControl::setToMakeupBtnVisible(bool visible) {
    m_toMakeupButton->setVisible(visible);
}
void MenuControl::setToCameraBtnVisible(bool visible) {
    m_toCameraButton->setVisible(visible);
}
void MenuControl::setSettingBtnVisible(bool visible) {
    m_settingButton->setVisible(visible);
}
void MenuControl::setSelectBtnVisible(bool visible) {
    m_selectButton->setVisible(visible);
}
void MenuControl::setLeftBtnVisible(bool visible) {
    m_leftButton->setVisible(visible);
}
void MenuControl::setRightBtnVisible(bool visible) {
    m_rightButton->setVisible(visible);
}
void MenuControl::setgameBtnVisible(bool visible) {
    m_gameButton->setVisible(visible);
}
// Takes the count, the plus sign and the store entry with it, as they are below this panel.
void MenuControl::setGoldImgBtnVisible(bool visible) {
    m_goldPanel->setVisible(visible);
}
// The parent of the gift button and the box: hiding it hides both without removing the box.
void MenuControl::setPanelPosVisible(bool visible) {
    m_panelPos->setVisible(visible);
}

void MenuControl::onSelectButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (type == TouchEventType::Began) {
        sup::SupActions::ButtonAction(sender);
    } else if (type == TouchEventType::Ended) {
        // Returns the button to its plain size on release, whatever scale the press action left it
        // with.
        sender->setScale(1.0f);
        SoundManage::instance()->playSound(SOUND_DIANJI, false);
        SupSDK::instance()->showPopAD("back");
        // Only asks; the scene changes in onSelectBtnCallBack(), once the box has been answered.
        showMessageBoxID("Item2", AlertHandler::of(this, &MenuControl::onSelectBtnCallBack), MT_YESNO);
    }
}

// An answer other than yes leaves the player in the room, with no scene change and no
// notification.
void MenuControl::onSelectBtnCallBack(MBCLICK_TYPE click, void*) {
    if (click != MBCLICK_YES) {
        return;
    }
    SceneManager::instance()->onStatusChanged(SCENE_SELECT);
    engine::NotificationCenter::instance().post("BAOXIANG", engine::IntegerBox::create(20));
}

void MenuControl::onSettingButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (Form::isButtonRelease(sender, type)) {
        // The z-order of 10 puts the settings above the store form, which is added to the scene at
        // 5.
        addToCurrentScene(UIFactory::instance()->showSettingForm(), 10);
    }
}

void MenuControl::onStoreButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (Form::isButtonRelease(sender, type)) {
        addToCurrentScene(UIFactory::instance()->showStoreForm(), 5);
    }
}

void MenuControl::onLeftButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!Form::isButtonRelease(sender, type)) {
        return;
    }
    // Outside the game scene, or before it has a form, there is no room and the tap has no effect.
    // What a step to the left means is up to the room's form.
    if (Form* room = currentRoomForm()) {
        room->LeftBtnCallBackFunc();
    }
}

// Handles press and release itself instead of through isButtonRelease(): the sound comes with the
// press, the room's own step with the release.
void MenuControl::onRightButtonClicked(engine::ui::Widget*, TouchEventType type) {
    if (type == TouchEventType::Began) {
        SoundManage::instance()->playSound(SOUND_DIANJI, false);
    } else if (type == TouchEventType::Ended) {
        if (Form* room = currentRoomForm()) {
            room->RightBtnCallBackFunc();
        }
    }
}

// The room buttons act only in the game scene.
void MenuControl::onToDressButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!Form::isButtonRelease(sender, type) || !inGameScene()) {
        return;
    }
    exchangeRoom(ROOM_DRESS);
    // Looked up after the switch, so it is the form as the switch left it. With no pop-up on it,
    // rest() is not called and the room keeps its state.
    if (GameForm* dress = roomWithPopup(WND_DRESS)) {
        dress->rest();
    }
}

void MenuControl::onToMakeupButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!Form::isButtonRelease(sender, type) || !inGameScene()) {
        return;
    }
    exchangeRoom(ROOM_MAKEUP);
    if (GameForm* makeup = roomWithPopup(WND_MAKEUP)) {
        // rest() runs while the pop-up is still a child of the form; the removal after it takes
        // away a child that still has the tag.
        makeup->rest();
        makeup->removeChildByTag(kRoomPopupTag);
    }
}

void MenuControl::onToCameraButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    // The hub reads the key as "the camera room was entered": only a switch that happened counts.
    if (Form::isButtonRelease(sender, type) && inGameScene() && exchangeRoom(ROOM_CAMERA)) {
        // The tests before this run from left to right, and exchangeRoom() does the switch itself,
        // so it has to stay last: placed earlier, it would change rooms on a mere press.
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setBool("LIANGXU_DIAN", true);
        store.flush();
    }
}
