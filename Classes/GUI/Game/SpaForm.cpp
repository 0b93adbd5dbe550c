/*
 * Runs a room whose tools are spread over pages that the player turns by swiping the tool bar.
 * RightBtnCallBackFunc and LeftBtnCallBackFunc choose their step by m_currPage, slide one page,
 * switch the images of the dryer and the comb where needed, and end in afterPageStep, which plays
 * the sound and refreshes targets and bubble. Going forward from page 7 opens the well-done form,
 * and on page 8 both directions are ignored.
 */
#include "GUI/Game/SpaForm.h"

#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "Platform/SoundManage.h"

#include <numeric>
#include <string>

namespace {

constexpr const char* kLayout = "spa.csb";
constexpr int kDryer = 4;
constexpr int kComb = 5;

// Gives the types 0 to 19 in order; kDryer and kComb are two of them.
std::vector<int> spaTools() {
    std::vector<int> types(20);
    std::iota(types.begin(), types.end(), 0);
    return types;
}

} // namespace

SpaForm::SpaForm() : GameForm(WND_SPA, spaTools()) {
    m_pageCount = kPages;
}

bool SpaForm::init() {
    if (!GameForm::init()) {
        return false;
    }
    LayoutNodes layout(kLayout);
    engine::Node* menuBackground = layout.find("Panel_menu_bg");
    if (!loadRoomLayout(layout)) {
        return false;
    }
    menuBackground->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    createItems(m_toolBar);
    LayoutNodes::placeScaled(m_starPanel);
    tagStarDots();
    refreshStarStatusFunc();
    // A swipe to the left turns to the next page.
    addToolBarSwipe([this] { RightBtnCallBackFunc(); }, [this] { LeftBtnCallBackFunc(); });
    return true;
}

void SpaForm::afterPageStep() {
    SoundManage::instance()->playSound(6, false);
    initMonsterStatus();
    refreshPaopaoStatus();
}

void SpaForm::RightBtnCallBackFunc() {
    setSubMenuStatus(false);
    // The cases name the page being left: case 1 is the step from page 1 to page 2.
    switch (m_currPage) {
    case 0:
        slidePage(1);
        m_menu->setLeftBtnVisible(true);
        break;
    case 1:
        slidePage(1);
        if (ItemBase* dryer = getItem(kDryer)) {
            dryer->initMonsterImage(false);
        }
        break;
    case 2:
        slidePage(1);
        if (ItemBase* comb = getItem(kComb)) {
            comb->initMonsterImage(false);
        }
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        slidePage(1);
        break;
    case 7:
        showWellDoneForm();
        break;
    case 8:
        // Returns instead of breaking, so neither the sound nor the refresh in afterPageStep
        // happens.
        return;
    default:
        break;
    }
    afterPageStep();
}

void SpaForm::LeftBtnCallBackFunc() {
    setSubMenuStatus(false);
    switch (m_currPage) {
    case 1:
        slidePage(-1);
        m_menu->setLeftBtnVisible(false);
        break;
    case 2:
        slidePage(-1);
        // Undoes the forward steps: the dryer got false on leaving page 1, the comb on leaving
        // page 2.
        for (int type : {kDryer, kComb}) {
            if (ItemBase* tool = getItem(type)) {
                tool->initMonsterImage(true);
            }
        }
        break;
    case 3:
        slidePage(-1);
        if (ItemBase* dryer = getItem(kDryer)) {
            dryer->initMonsterImage(true);
            // The last call decides: the dryer ends with false, as it does when page 2 is reached
            // from page 1.
            dryer->initMonsterImage(false);
        }
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        slidePage(-1);
        break;
    case 8:
        return;
    default:
        break;
    }
    afterPageStep();
}

void SpaForm::initMonsterStatus() {
    forEachTarget([](MonsterBase& target) { target.initMonsterStatus(); });
}

void SpaForm::TurnToJiesuanFormFuc() {
    endRoomWithResults(EntityMgr::instance()->createPlayer()->m_makeupLock);
}

void SpaForm::moveJiesuanAction() {
    showRoomAfterResults(true, 1);
}
