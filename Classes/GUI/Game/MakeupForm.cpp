/*
 * Builds the make-up room on top of GameForm and steps its tool bar through pages 0 to 6. The
 * arrows and the swipes share the two callbacks, which close the sub-menu, slide or open the
 * completion screen, and finish in afterPageStep. The results are opened from here too, and rest
 * brings the room back to its first page with new tools and targets.
 */
#include "GUI/Game/MakeupForm.h"

#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"

namespace {

constexpr const char* kLayout = "makeup.csb";

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

} // namespace

MakeupForm::MakeupForm() : GameForm(WND_MAKEUP, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38}) {
    m_pageCount = kPages;
}

bool MakeupForm::init() {
    if (!GameForm::init()) {
        return false;
    }
    Player* state = player();
    showEntryAd();
    LayoutNodes layout(kLayout);
    engine::Node* menuBackground = layout.find("Panel_menu_bg");
    // The tools go into the tool bar and the stars into their panel, so nothing below may run
    // before the room layout has loaded.
    if (!loadRoomLayout(layout)) {
        return false;
    }
    LayoutNodes::stretch(menuBackground);
    createItems(m_toolBar);
    LayoutNodes::placeScaled(m_starPanel);
    tagStarDots();
    refreshStarStatusFunc();
    LayoutNodes::placeScaled(m_subMenuPanel);
    // A swipe to the left turns to the next page.
    addToolBarSwipe([this] { RightBtnCallBackFunc(); }, [this] { LeftBtnCallBackFunc(); });
    if (state->m_dressLock) {
        m_menu->setToDressBtnVisible(true);
    }
    return true;
}

void MakeupForm::afterPageStep() {
    SoundManage::instance()->playSound(SOUND_CHONGTIAN, false);
    refreshPaopaoStatus();
}

void MakeupForm::RightBtnCallBackFunc() {
    setSubMenuStatus(false);
    switch (m_currPage) {
    case 0:
        slidePage(1);
        // Leaving page 0 is the one step that has to bring the left arrow back;
        // LeftBtnCallBackFunc hides it again on the way from page 1.
        m_menu->setLeftBtnVisible(true);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        slidePage(1);
        break;
    case 6:
        // The last page does not slide: m_currPage 6 opens the completion screen instead.
        showWellDoneForm();
        break;
    case 7:
        return;
    default:
        break;
    }
    afterPageStep();
}

void MakeupForm::LeftBtnCallBackFunc() {
    setSubMenuStatus(false);
    switch (m_currPage) {
    case 1:
        slidePage(-1);
        m_menu->setLeftBtnVisible(false);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        slidePage(-1);
        break;
    case 7:
        return;
    default:
        break;
    }
    afterPageStep();
}

void MakeupForm::TurnToJiesuanFormFuc() {
    Player* state = player();
    // Ignored in other rooms, so the results open only while the player is in the make-up room.
    if (state->m_currRoom != ROOM_MAKEUP) {
        return;
    }
    m_menu->setToMakeupBtnVisible(false);
    endRoomWithResults(state->m_dressLock);
    refreshPaopaoStatus();
}

void MakeupForm::moveJiesuanAction() {
    showRoomAfterResults(false, 1);
}

void MakeupForm::rest() {
    m_rootNode->setVisible(true);
    m_currPage = 0;
    m_menu->setRightBtnVisible(true);
    m_menu->setSettingBtnVisible(true);
    m_menu->setPanelPosVisible(true);
    // The results go with their camera button.
    closeResults();
    // An action still running on the bar could move it again after the position is set.
    m_toolBar->stopAllActions();
    m_toolBar->setPosition({toolBarX(), m_toolBar->getPosition().y});
    // The old tools and targets must go before new ones are built, or both sets would be on the
    // customer together.
    removeItemsAndTargets();
    createItems(m_toolBar);
    if (PersonLayer* person = PersonLayer::find()) {
        person->addMonstersToPerson(ROOM_MAKEUP);
    }
    refreshPaopaoStatus();
}
