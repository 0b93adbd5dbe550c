/*
 * Runs the photo room as two exclusive panels, the studio and the viewfinder, switched by
 * showStudio. While zooming is enabled, a scroll event turns the pointer's height on the focus
 * scale into one factor that both places the customer and scales the backdrop. Taking a picture
 * locks scrolling and shooting, lets a flash fade, opens the magazine form and only then goes back
 * to the studio; scrolling stays locked until the viewfinder is opened again. The zoom sound has
 * its own flag and a timed check that ends it, since the scroll handler looks for no end event.
 */
#include "GUI/Game/CameraForm.h"

#include "App/GameScene.h"
#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/PersonLayer.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"
#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

namespace {

using engine::ui::TouchEventType;

constexpr const char* kLayout = "camera.csb";
constexpr const char* kJudgeScrollStop = "judgeScrollStop";
constexpr float kScrollCheck = 0.2f;

// Fetched anew at each use instead of being kept; the code relies on getting the same player each
// time, as a flag set through one call is read back through another.
Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Null when no game scene is current, so callers test the result before they touch the backdrop.
BgForm* background() {
    GameScene* scene = GameScene::current();
    return scene ? scene->getBgForm() : nullptr;
}

} // namespace

CameraForm::CameraForm() : GameForm(WND_CAMERA, {}) {}

// The sound manager is a singleton and not part of this node tree, so a loop still playing would
// go on after the room is gone.
CameraForm::~CameraForm() {
    if (m_zoomSound) {
        SoundManage::instance()->stopSound(SOUND_NIUJINGTOU);
    }
}

// Looks up every node first and attaches nothing until the layout proves complete, so a missing
// node fails the form before any of the pointers is used.
bool CameraForm::init() {
    if (!GameForm::init()) {
        return false;
    }
    Player* state = player();
    showEntryAd();
    LayoutNodes layout(kLayout);
    m_rootNode = layout.getRoot();
    m_studio = layout.find<engine::ui::Widget>("Panel_zhaoxiangguan");
    auto* shutterOpen = layout.find<engine::ui::Widget>("Button_danfan", m_studio);
    auto* house = layout.find<engine::ui::Widget>("Button_house", m_studio);
    m_subMenuPanel = layout.find<engine::ui::Widget>("Panel_submenu_bg", m_studio);
    m_subMenuList = layout.find<engine::ui::ScrollView>("ScrollView_submenu", m_subMenuPanel);
    m_subMenuTemplate = layout.find<engine::ui::ImageView>("Image_templete", m_subMenuPanel);
    m_viewfinder = layout.find<engine::ui::Widget>("Panel_paizhao");
    auto* view = layout.find("Image_shiye", m_viewfinder);
    auto* crosshair = layout.find("Image_zhunxin", m_viewfinder);
    m_focusBar = layout.find<engine::ui::Widget>("Image_jiaoju", m_viewfinder);
    m_zoomList = layout.find<engine::ui::ScrollView>("ScrollView_Scroll", m_focusBar);
    m_scaleMarks = layout.find<engine::ui::Widget>("Image_kedu", m_zoomList);
    m_pointer = layout.find<engine::ui::Widget>("Image_zhizhen", m_focusBar);
    m_hand = layout.find<engine::ui::Widget>("Image_hand", m_viewfinder);
    auto* shutter = layout.find<engine::ui::Widget>("Button_paizhao", m_viewfinder);
    auto* back = layout.find<engine::ui::Widget>("Button_return", m_viewfinder);
    m_focusHint = layout.find<engine::ui::Widget>("Image_jiaojuan");
    if (!layout.isComplete()) {
        return false;
    }
    addChild(m_rootNode);
    m_menu->setCommonPanelVisible(false);
    m_menu->setLeftBtnVisible(false);
    m_menu->setRightBtnVisible(false);

    // The studio: the camera (rocking, so its press only clicks), the way home and the backdrops.
    shutterOpen->setPositionX(shutterOpen->getPosition().x * SUP_SCALE_X);
    sup::SupActions::RoteNode(shutterOpen, -5.0f, 5.0f, 0.05f, true, true);
    shutterOpen->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onDanfanButtonClicked(sender, type); });
    LayoutNodes::placeScaled(house);
    house->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onHouseButtonClicked(sender, type); });
    LayoutNodes::placeScaled(m_subMenuPanel);
    m_subMenuPanel->setVisible(true);
    m_subMenuList->setScrollBarEnabled(false);
    m_subMenuTemplate->setVisible(false);

    // The viewfinder with its focus scale.
    LayoutNodes::stretch(view);
    LayoutNodes::placeScaled(crosshair);
    LayoutNodes::placeScaled(m_focusBar);
    m_zoomList->setScrollBarEnabled(false);
    m_zoomList->setBounceEnabled(false);
    // The jump comes before the scroll callback is set, so it cannot move the customer or the
    // backdrop while the room is still being built.
    m_zoomList->jumpToBottom();
    m_zoomList->setScrollCallback([this](engine::ui::ScrollView* sender, engine::ui::ScrollEventType type) {
        onScrollJiaojuEvent(sender, type);
    });
    m_hand->setVisible(false);
    // The hand shows only until the player has scrolled once, which onScrollJiaojuEvent records.
    // It moves up 100 and back down 100, half a second each way, so the endless loop does not
    // drift.
    if (!state->readIsShowTiaojiaoAni()) {
        m_hand->setVisible(true);
        m_hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, {0.0f, 100.0f}), engine::MoveBy::create(0.5f, {0.0f, -100.0f})})));
    }
    LayoutNodes::placeScaled(shutter);
    sup::SupActions::PulseNode(shutter, 1.1f, 0.9f, 1.5f, true, true);
    shutter->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onPaizhaoButtonClicked(sender, type); });
    LayoutNodes::placeScaled(back);
    back->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onReturnButtonClicked(sender, type); });
    LayoutNodes::placeScaled(m_focusHint);

    // This room creates no tools, so the record serves only as a list of backdrop ids. With
    // m_currItem null, a tap on an entry ends after RefreshBackgroundImage in the base class.
    // Without the record the list is not filled.
    if (Item* backdrops = state->m_itemList.getItemByID(kBackdropTool)) {
        RefreshSubMenu(backdrops->m_iconResID);
    }
    return true;
}

// Builds both picture names from one prefix: "room" would give "room2.png" and "room1.png", in
// that order. An id with an empty prefix leaves the present backdrop alone.
void CameraForm::RefreshBackgroundImage(int subMenuId) {
    BgForm* bg = background();
    const std::string prefix = player()->getImageResByID(subMenuId);
    if (!bg || prefix.empty()) {
        return;
    }
    bg->RefreshBackground(prefix + "2.png", prefix + "1.png");
}

// One flag drives both panels and the backdrop, so they cannot disagree: true shows the studio
// with its backdrop, false the viewfinder with the photo one.
void CameraForm::showStudio(bool studio) {
    m_menu->setLeftBtnVisible(false);
    m_menu->setRightBtnVisible(false);
    m_studio->setVisible(studio);
    m_viewfinder->setVisible(!studio);
    m_focusHint->setVisible(false);
    if (BgForm* bg = background()) {
        bg->ChangeCameraBg(studio);
    }
}

void CameraForm::onDanfanButtonClicked(engine::ui::Widget*, TouchEventType type) {
    if (type == TouchEventType::Began) {
        SoundManage::instance()->playSound(SOUND_DIANJI, false);
        return;
    }
    if (type != TouchEventType::Ended) {
        return;
    }
    showStudio(false);
    // Undoes the lock left by the last picture; without this the focus scale would stay dead on
    // the second visit to the viewfinder.
    m_scrollEnabled = true;
}

void CameraForm::onReturnButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (isButtonRelease(sender, type)) {
        initPersonPos();
    }
}

// Used by the back button and after a picture. It leaves m_scrollEnabled as it is, since only
// opening the viewfinder turns scrolling on.
void CameraForm::initPersonPos() {
    showStudio(true);
    ModifyPersonPosition(SUP_ROLE_VECDRESSPOSCAR, SUP_ROLE_SCALE_DRESSCAR);
    m_zoomList->jumpToBottom();
}

void CameraForm::ModifyPersonPosition(engine::Vec2 position, float scale) {
    if (PersonLayer* person = PersonLayer::find()) {
        person->setPersonPosition(position, scale);
    }
}

// Acts on release only, and m_shootEnabled drops further taps until PaizhaoCallback sets it again,
// so one flash is in flight at a time. The callback comes 0.4 s later: 0.3 s of fading and 0.1 s
// of rest.
void CameraForm::onPaizhaoButtonClicked(engine::ui::Widget*, TouchEventType type) {
    if (type != TouchEventType::Ended || !m_shootEnabled) {
        return;
    }
    m_scrollEnabled = false;
    m_shootEnabled = false;
    SoundManage::instance()->playSound(SOUND_CAMERA, false);
    auto* flash = engine::ColorLayer::create({255, 255, 255, 255}, m_windowSize.width, m_windowSize.height);
    addChild(flash, 100, kFlashTag);
    flash->runAction(engine::Sequence::create({engine::FadeOut::create(0.3f), engine::DelayTime::create(0.1f),
                                               engine::CallFunc::create([this] { PaizhaoCallback(); })}));

    engine::SettingsStore& store = engine::SettingsStore::instance();
    if (!store.getBool("XIANSHIlucky", false)) {
        store.setBool("IsShowBAOXIANG", true);
        store.flush();
    }
    player()->saveAchievementID(-100, 9);
}

// The magazine form is handed the live backdrop and person layer, so it is made before
// initPersonPos resets both to the studio 0.2 s later. Shooting is allowed again even when no form
// could be made.
void CameraForm::PaizhaoCallback() {
    removeChildByTag(kFlashTag);
    if (GameScene* scene = GameScene::current()) {
        if (Form* magazine = UIFactory::instance()->showMagazineForm(scene->getBgForm(), scene->getPersonLayer())) {
            scene->addChild(magazine, 5);
        }
    }
    m_shootEnabled = true;
    delayExecute(this, 0.2f, [this] { initPersonPos(); });
}

// The flag must fall with the sound: it decides whether the next scroll starts the loop again and
// tells judgeScrollStop that its work is over.
void CameraForm::stopZoomSound() {
    SoundManage::instance()->stopSound(SOUND_NIUJINGTOU);
    m_zoomSound = false;
}

void CameraForm::onScrollJiaojuEvent(engine::ui::ScrollView*, engine::ui::ScrollEventType type) {
    // After a picture the scale may still be moving; such events only silence the loop and leave
    // the customer and backdrop as they were taken.
    if (!m_scrollEnabled) {
        stopZoomSound();
        return;
    }
    Player* state = player();
    if (type == engine::ui::ScrollEventType::Scrolling) {
        if (!state->readIsShowTiaojiaoAni()) {
            m_hand->stopAllActions();
            m_hand->setVisible(false);
            state->saveIsShowTiaojiaoAni();
        }
        // Scrolling events arrive in a stream, so the flag lets just the first one start the loop
        // and its check.
        if (!m_zoomSound) {
            SoundManage::instance()->playSound(SOUND_NIUJINGTOU, true);
            m_zoomSound = true;
            schedule([this](float dt) { judgeScrollStop(dt); }, kJudgeScrollStop, kScrollCheck);
        }
    }
    // The pointer is fixed on the bar while the marks scroll beneath it. Going through world space
    // gives the point on the marks that the pointer now covers.
    const engine::Vec2 world = m_pointer->getParent()->convertToWorldSpace(m_pointer->getPosition());
    m_pointerPos = m_scaleMarks->convertToNodeSpace(world);
    engine::log("pos.x = %f, pos.y = %f", m_pointerPos.x, m_pointerPos.y);
    // Height 54 gives b = 0, the far placement with the backdrop at 1.0; 199 gives 1, the near
    // placement with 2.1; 126.5 gives 0.5 and 1.55. b is not clamped, so past either end the
    // placement is extrapolated.
    const float b = (m_pointerPos.y - kZoomBottom) / kZoomSpan;
    const engine::Vec2 far = SUP_ROLE_VECDRESSPOSFAR;
    const engine::Vec2 near = SUP_ROLE_VECSPAPOS;
    ModifyPersonPosition({near.x, far.y - b * (far.y - near.y)},
                         SUP_ROLE_SCALE_DRESSFAR + b * (SUP_ROLE_SCALE_SPA - SUP_ROLE_SCALE_DRESSFAR));
    // The lower bound takes over once b falls below about -0.86, where 1 + 1.1b would drop under
    // 0.05.
    if (BgForm* bg = background()) {
        bg->ChangeBgScale(std::max(kMinBackdropScale, 1.0f + b * 1.1f));
    }
}

// Compares the pointer with its place one check earlier. At heights 90, 120, 120 the first two
// checks only remember the place and the third stops the sound.
void CameraForm::judgeScrollStop(float) {
    if (m_zoomSound && m_pointerPos != m_lastCheckedPos) {
        m_lastCheckedPos = m_pointerPos;
        return;
    }
    if (m_zoomSound) {
        stopZoomSound();
    }
    // Also reached when the scroll handler has already cleared the flag, so the check does not
    // keep running after the sound has ended.
    unschedule(kJudgeScrollStop);
}
