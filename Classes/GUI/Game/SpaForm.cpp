#include "GUI/Game/SpaForm.h"

#include "App/SceneManager.h"
#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "Platform/SoundManage.h"

#include "engine/actions/MoveBy.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <numeric>
#include <string>

namespace {

constexpr const char* kLayout = "spa.csb";
constexpr float kSwipeDistance = 50.0f;
constexpr int kDryer = 4;
constexpr int kComb = 5;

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
    m_rootNode = layout.getRoot();
    engine::Node* menuBackground = layout.find("Panel_menu_bg");
    m_toolBar = layout.find<engine::ui::Widget>("Panel_daojulan");
    m_starPanel = layout.find("Panel_star");
    m_subMenuPanel = layout.find<engine::ui::Widget>("Panel_submenu_bg");
    m_subMenuList = layout.find<engine::ui::ScrollView>("ScrollView_submenu", m_subMenuPanel);
    m_subMenuTemplate = layout.find<engine::ui::ImageView>("Image_templete", m_subMenuPanel);
    if (!layout.isComplete()) {
        return false;
    }
    addChild(m_rootNode);
    menuBackground->setScale(SUP_SCALE_X, SUP_SCALE_Y);

    m_toolBar->setPosition({(m_windowSize.width - kPageWidth) * 0.5f, m_toolBar->getPosition().y * SUP_SCALE_Y});
    createItems(m_toolBar);

    LayoutNodes::placeScaled(m_starPanel);
    for (int i = 0; i < kPages; ++i) {
        if (engine::Node* dot = m_starPanel->getChildByName("Image_" + std::to_string(i + 1))) {
            dot->setTag(i);
        }
    }
    refreshStarStatusFunc();

    m_subMenuList->setScrollBarEnabled(false);
    m_subMenuTemplate->setVisible(false);
    m_subMenuPanel->setVisible(false);

    // A swipe over the bar turns one page per touch; the tools above it still take their own touches.
    auto* swipe = engine::TouchListener::create();
    swipe->setSwallowTouches(false);
    swipe->onBegan = [this](const engine::Touch& touch) {
        const engine::Vec2 local = m_toolBar->convertToNodeSpace(touch.getLocation());
        const engine::Size size = m_toolBar->getContentSize();
        if (local.y < 0.0f || local.y > size.height) {
            return false;
        }
        m_swipe = true;
        return true;
    };
    swipe->onMoved = [this](const engine::Touch& touch) {
        if (!m_swipe) {
            return;
        }
        const float dx = touch.getDelta().x;
        if (dx < -kSwipeDistance) {
            m_swipe = false;
            RightBtnCallBackFunc();
        } else if (dx > kSwipeDistance) {
            m_swipe = false;
            LeftBtnCallBackFunc();
        }
    };
    engine::Stage::instance().getEventDispatcher().addListenerForNode(swipe, m_toolBar);
    return true;
}

void SpaForm::slidePage(int direction) {
    m_currPage += direction;
    m_toolBar->runAction(engine::MoveBy::create(0.3f, {-kPageWidth * static_cast<float>(direction), 0.0f}));
}

void SpaForm::afterPageStep() {
    SoundManage::instance()->playSound(6, false);
    initMonsterStatus();
    refreshPaopaoStatus();
}

void SpaForm::RightBtnCallBackFunc() {
    setSubMenuStatus(false);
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
        if (Form* done = UIFactory::instance()->showWellDoneForm()) {
            if (engine::Scene* scene = SceneManager::instance()->getCurrentScene()) {
                scene->addChild(done, 5);
            }
        }
        break;
    case 8:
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
    for (ItemBase* tool : m_items) {
        if (!tool) {
            continue;
        }
        // A copy: a reset may end in a target leaving.
        const std::vector<MonsterBase*> targets = tool->getMonsters();
        for (MonsterBase* target : targets) {
            target->initMonsterStatus();
        }
    }
}

void SpaForm::TurnToJiesuanFormFuc() {
    m_currPage = kResultsPage;
    m_rootNode->setVisible(false);
    m_menu->setLeftBtnVisible(false);
    m_menu->setRightBtnVisible(false);
    Player* player = EntityMgr::instance()->createPlayer();
    player->m_makeupLock = true;
    player->saveRoomLockStatus();
    ShowJiesuanForm();
}

void SpaForm::moveJiesuanAction() {
    removeRewardImage();
    showPopAD(0.5f, true);
    m_menu->setPanelPosVisible(true);
    if (EntityMgr::instance()->createPlayer()->m_requestFulfilled) {
        showReporterAction();
    }
    if (auto* background = dynamic_cast<BgForm*>(UIManager::instance()->findForm(WND_BACKGROUND))) {
        background->setJiesuanBg(1, false);
    }
}
