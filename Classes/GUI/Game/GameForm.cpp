/*
 * Common ground of the rooms: tools and their targets, the priced sub-menu, the customer's
 * request, and the results with their payout. A touched tool becomes m_currItem and fills the
 * sub-menu; a chosen entry is applied at once, or waits in m_pendingItem while a purchase or video
 * runs and is applied when the notification arrives. Handlers check isCurrentRoom, so a form acts
 * just for its own room. At the end the use states are turned into gold once, and the payout
 * brings the room view back through moveJiesuanAction.
 */
#include "GUI/Game/GameForm.h"

#include "App/GameScene.h"
#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/UIMask.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemFactory.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"
#include "Platform/SupSDK.h"
#include "Sup/ActionSteps.h"
#include "Sup/SupActions.h"
#include "Sup/Tools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <string>

using engine::ui::TouchEventType;

namespace {

// Marks the lucky form in the running scene, so that a second one is not opened over it.
constexpr int kLuckyTag = 10;

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Tools 13 and 14 form a pair: a choice made with one is applied to both.
bool isEyePatch(int type) {
    return type == 13 || type == 14;
}

// Does nothing when the form could not be made or no scene runs, so callers can pass a factory
// result straight in.
void addToRunningScene(engine::Node* node, int z, int tag = engine::Node::InvalidTag) {
    engine::Scene* scene = SceneManager::instance()->getCurrentScene();
    if (node && scene) {
        scene->addChild(node, z, tag);
    }
}

// The badge an entry wears now by its "Lock": none when it is free, bought or unlocked by a video.
void addBadge(engine::ui::Widget* entry, const ItemSubMenu& record) {
    Player* state = player();
    const bool bought = state->GetSubMenuItemStatusByID(record.m_id);
    std::string picture;
    engine::Vec2 place;
    float scale = 1.0f;
    const engine::Size size = entry->getContentSize();
    // Lock 2 is opened by gold only. Lock 1 is opened by a video, and falls back to the gold lock
    // when no video can play, so the video case must be tested first.
    const bool lockedForGold = !bought && (record.m_lock == 2 || record.m_lock == 1);
    if (record.m_lock == 1 && (bought || state->GetVideoSubMenuItemStatusByID(record.m_id))) {
        return;
    }
    if (record.m_lock == 1 && SupSDK::instance()->canPlayVideo()) {
        const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
        picture = chinese ? "res/common/commonl_button_shipin_cn.png" : "res/common/commonl_button_shipin.png";
        // Places are fractions of the entry: on one of 100 by 100 the video badge sits at (50, 10)
        // and the lock at (80, 20).
        place = {size.width * 0.5f, size.height * 0.1f};
        scale = 0.8f;
    } else if (lockedForGold) {
        picture = "res/common/commonl_button_suo.png";
        place = {size.width * 0.8f, size.height * 0.2f};
        scale = 0.5f;
    } else {
        return;
    }
    if (auto* badge = engine::ui::ImageView::create(picture)) {
        badge->setPosition(place);
        badge->setScale(scale);
        entry->addChild(badge, 1, GameForm::kBadgeTag);
    }
}

} // namespace

// The callbacks capture this, so the destructor has to unsubscribe them all.
GameForm::GameForm(WINDOW_ID id, std::vector<int> itemTypes) : Form(id), m_itemTypes(std::move(itemTypes)) {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.subscribe(this, "ENotify_Jiesuan_Form", [this](engine::RefCounted*) { turnToJiesuanForm(); });
    center.subscribe(this, "ENotify_AFTERBUYITEMSUCCESSFUNC",
                     [this](engine::RefCounted* item) { afterBuyItemSuccessFunc(item); });
    center.subscribe(this, "GAME_ZHONG_GLOB", [this](engine::RefCounted* amount) { showluckyglob(amount); });
    center.subscribe(this, "SHOW_FREE", [this](engine::RefCounted*) {
        if (isCurrentRoom()) {
            m_pendingItem = -1;
        }
    });
    // The gold prompt's "no", or too little gold: the item stays locked, so a later video must not unlock it.
    center.subscribe(this, "ENotify_Reopenhouseselect", [this](engine::RefCounted*) {
        if (isCurrentRoom()) {
            m_pendingItem = -1;
        }
    });
    center.subscribe(this, "ENotify_Finish_WatchVideo", [this](engine::RefCounted*) { FinishWatchVideo(); });
}

// Targets are not left to go with the tools: each is unlinked and then taken from its own parent.
// A form that should leave them in place calls leaveTargetsOnCustomer beforehand.
GameForm::~GameForm() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
    forEachTarget([](MonsterBase& target) {
        target.leaveTools();
        target.removeFromParent(true);
    });
}

void GameForm::forEachTarget(const std::function<void(MonsterBase&)>& act) const {
    for (ItemBase* tool : m_items) {
        if (!tool) {
            continue;
        }
        // Works on a copy of the list, because act may unlink targets and so change the tool's own
        // list during the loop.
        const std::vector<MonsterBase*> targets = tool->getMonsters();
        for (MonsterBase* target : targets) {
            act(*target);
        }
    }
}

void GameForm::leaveTargetsOnCustomer() {
    forEachTarget([](MonsterBase& target) { target.leaveTools(); });
}

// Checks the layout after its own lookups, so nodes a room has looked up in the same layout
// beforehand are covered as well. Nothing is attached on failure.
bool GameForm::loadRoomLayout(LayoutNodes& layout) {
    m_rootNode = layout.getRoot();
    m_toolBar = layout.find<engine::ui::Widget>("Panel_daojulan");
    m_starPanel = layout.find("Panel_star");
    m_subMenuPanel = layout.find<engine::ui::Widget>("Panel_submenu_bg");
    m_subMenuList = layout.find<engine::ui::ScrollView>("ScrollView_submenu", m_subMenuPanel);
    m_subMenuTemplate = layout.find<engine::ui::ImageView>("Image_templete", m_subMenuPanel);
    if (!layout.isComplete()) {
        return false;
    }
    addChild(m_rootNode);
    m_toolBar->setPosition({toolBarX(), m_toolBar->getPosition().y * SUP_SCALE_Y});
    m_subMenuList->setScrollBarEnabled(false);
    m_subMenuTemplate->setVisible(false);
    m_subMenuPanel->setVisible(false);
    return true;
}

// Centres one page in the window: a window 128 wider than a page gives 64.
float GameForm::toolBarX() const {
    return (m_windowSize.width - kPageWidth) * 0.5f;
}

// Names count from 1 and tags from 0, so that a dot's tag can be compared directly with
// m_currPage.
void GameForm::tagStarDots() {
    for (int i = 0; i < m_pageCount; ++i) {
        if (engine::Node* dot = m_starPanel->getChildByName("Image_" + std::to_string(i + 1))) {
            dot->setTag(i);
        }
    }
}

// Clears every reference before the tool goes: the selection, if it is this tool, and the slot.
// The gesture node is removed on its own and has to be fetched while the tool still exists.
void GameForm::removeItem(int type) {
    ItemBase* tool = getItem(type);
    if (!tool) {
        return;
    }
    if (tool == m_currItem) {
        m_currItem = nullptr;
    }
    if (engine::Node* gesture = tool->getAnimationNode()) {
        gesture->removeFromParent(true);
    }
    m_items[static_cast<size_t>(type)] = nullptr;
    tool->removeFromParent(true);
}

// Targets are reached through their tools, so they must go first; once the slots are empty nothing
// would lead to them.
void GameForm::removeItemsAndTargets() {
    forEachTarget([](MonsterBase& target) {
        target.leaveTools();
        target.removeFromParent(true);
    });
    for (int type = 0; type < kToolSlots; ++type) {
        removeItem(type);
    }
}

void GameForm::addToolBarSwipe(std::function<void()> toLeft, std::function<void()> toRight,
                               std::function<bool()> enabled) {
    auto* swipe = engine::TouchListener::create();
    // The touch must also reach the icons under the finger, which have their own handlers.
    swipe->setSwallowTouches(false);
    swipe->onBegan = [this](const engine::Touch& touch) {
        const engine::Vec2 local = m_toolBar->convertToNodeSpace(touch.getLocation());
        // Only the height is tested, so a swipe may start beside the bar as long as it is in its
        // row.
        if (local.y < 0.0f || local.y > m_toolBar->getContentSize().height) {
            return false;
        }
        m_swipe = true;
        return true;
    };
    swipe->onMoved = [this, toLeft = std::move(toLeft), toRight = std::move(toRight),
                      enabled = std::move(enabled)](const engine::Touch& touch) {
        constexpr float kSwipeDistance = 50.0f;
        // An empty enabled function means that swiping is always allowed.
        if (!m_swipe || (enabled && !enabled())) {
            return;
        }
        const float dx = touch.getDelta().x;
        if (dx < -kSwipeDistance) {
            // Cleared before the callback, so one touch turns at most one page. The distance is
            // that of a single move event, not of the whole drag.
            m_swipe = false;
            toLeft();
        } else if (dx > kSwipeDistance) {
            m_swipe = false;
            toRight();
        }
    };
    engine::Stage::instance().getEventDispatcher().addListenerForNode(swipe, m_toolBar);
}

// The page number changes at once while the bar needs 0.3 s to arrive. Direction +1 moves the bar
// left, which brings in the next page.
void GameForm::slidePage(int direction) {
    m_currPage += direction;
    m_toolBar->runAction(engine::MoveBy::create(0.3f, {-kPageWidth * static_cast<float>(direction), 0.0f}));
}

// Removing the panel destroys the nodes inside it, so every pointer into it is cleared in the same
// step; the null tests elsewhere rely on that.
void GameForm::closeResults() {
    removeChildByTag(kResultsTag);
    m_results = nullptr;
    m_rewardImage = nullptr;
    m_rewardGold = nullptr;
    m_cameraButton = nullptr;
    m_decoration = nullptr;
    m_reporter = nullptr;
    m_coinsLabel = nullptr;
}

void GameForm::showWellDoneForm() {
    addToRunningScene(UIFactory::instance()->showWellDoneForm(), 5);
}

// Run once the reward has been paid. It gives the background panel number that ShowJiesuanForm
// switched on, and the reporter comes only now, when the reward no longer covers the view.
void GameForm::showRoomAfterResults(bool adFlag, int backgroundPanel) {
    removeRewardImage();
    showPopAD(0.5f, adFlag);
    m_menu->setPanelPosVisible(true);
    if (player()->m_requestFulfilled) {
        showReporterAction();
    }
    if (auto* background = dynamic_cast<BgForm*>(UIManager::instance()->findForm(WND_BACKGROUND))) {
        background->setJiesuanBg(backgroundPanel, false);
    }
}

bool GameForm::init() {
    if (!Form::init()) {
        return false;
    }
    setKeyboardEnabled(false);
    m_menu = MenuControl::create();
    if (!m_menu) {
        return false;
    }
    // The menu lies at 10, above the results at 9; coins fly at 13, the payout mask covers them at
    // 23 and the flash lies over all of these at 100.
    addChild(m_menu, 10);
    m_menu->setRightBtnVisible(true);
    m_menu->setLeftBtnVisible(false);
    m_menu->setPanelPosVisible(true);
    SupSDK::instance()->showBannerAD();
    return true;
}

// Relies on the room windows being numbered in the same order as the rooms, starting at WND_SPA; a
// new room has to be added at the same place in both.
bool GameForm::isCurrentRoom() const {
    return m_id == WND_SPA + player()->m_currRoom;
}

// Null for a type out of range as well as for an empty slot, so callers need one test only.
ItemBase* GameForm::getItem(int type) const {
    return type >= 0 && type < kToolSlots ? m_items[static_cast<size_t>(type)] : nullptr;
}

// Pairs the nth type with "Image_n" and "Image_di_n". A missing picture or a type outside the
// slots costs just that tool; the others are still created.
void GameForm::createItems(engine::Node* toolBar) {
    for (size_t n = 1; n <= m_itemTypes.size(); ++n) {
        const int type = m_itemTypes[n - 1];
        auto* icon = engine::ui::findNode<engine::ui::ImageView>(toolBar, "Image_" + std::to_string(n));
        auto* base = engine::ui::findNode<engine::ui::ImageView>(toolBar, "Image_di_" + std::to_string(n));
        if (!icon || !base || type < 0 || type >= kToolSlots) {
            engine::log("ROOM: tool %d has no icon in the tool bar", type);
            continue;
        }
        ItemBase* tool = ItemFactory::instance()->Create(type, icon, base);
        if (!tool) {
            continue;
        }
        icon->setTag(type);
        icon->setTouchEnabled(true);
        icon->setTouchCallback(
            [this](engine::ui::Widget* sender, TouchEventType event) { onItemTouchListener(sender, event); });
        addChild(tool);
        m_items[static_cast<size_t>(type)] = tool;
    }
}

void GameForm::onItemTouchListener(engine::ui::Widget* sender, TouchEventType type) {
    ItemBase* tool = getItem(sender->getTag());
    if (!tool) {
        return;
    }
    Item* record = tool->getItem();
    // The selection changes before the event is handled, so the steps below and a later sub-menu
    // choice refer to the tool under the finger.
    if (tool != m_currItem) {
        if (m_currItem) {
            m_currItem->setOrder(-10);
        }
        m_currItem = tool;
        tool->setOrder(10);
    }
    switch (type) {
    case TouchEventType::Began:
        SoundManage::instance()->playSound(3, false);
        runRoleExpression(record->m_roleAniType);
        showTips();
        m_dragging = true;
        if (record->m_isMultiple == 1) {
            RefreshSubMenu(record->m_iconResID);
        } else {
            // A tool without variants hides the list, or the entries of the previous tool would be
            // offered for this one.
            setSubMenuStatus(false);
        }
        tool->TouchBegin();
        break;
    case TouchEventType::Moved:
        if (m_dragging) {
            tool->TouchMove();
        }
        break;
    case TouchEventType::Ended:
    // A cancelled touch ends like a release; otherwise the expression and the tips would stay and
    // the tool would never get its TouchEnd.
    case TouchEventType::Cancelled:
        stopRoleExpression();
        hideTips();
        m_dragging = false;
        tool->TouchEnd();
        break;
    }
}

void GameForm::setSubMenuStatus(bool visible) {
    if (m_subMenuPanel) {
        m_subMenuPanel->setVisible(visible);
    }
}

// Builds the list from the top down and tags each entry with its id, by which the badge updates
// find it later. An entry without record or picture leaves no hole, because y moves only after one
// has been added.
void GameForm::RefreshSubMenu(const std::vector<int>& ids) {
    setSubMenuStatus(true);
    if (!m_subMenuTemplate || !m_subMenuList) {
        return;
    }
    m_subMenuList->removeAllChildren();
    engine::Node* inner = m_subMenuList->getInnerContainer();
    // The template sits outside the scrolling container, so its place is carried over through
    // world space to give the entries the same column.
    const engine::Vec2 world = m_subMenuTemplate->getParent()->convertToWorldSpace(m_subMenuTemplate->getPosition());
    const float x = inner->convertToNodeSpace(world).x;
    const float gap = player()->m_currRoom == ROOM_DRESS ? 25.0f : 20.0f;
    const float height = m_subMenuTemplate->getContentSize().height;
    // With a gap of 20 and a height of 100, three entries need 20 + 3 * 120 = 380. In a list 500
    // high the first centre is at 450, then 330 and 210; in one 300 high they start at 330.
    const float total = gap + (gap + height) * static_cast<float>(ids.size());
    const float top = std::max(total, m_subMenuList->getContentSize().height);
    float y = top - height * 0.5f;
    for (int id : ids) {
        ItemSubMenu* record = player()->m_itemSubMenuList.getItemSubMenuByID(id);
        engine::ui::ImageView* entry = record ? engine::ui::ImageView::create(record->m_icon) : nullptr;
        if (!entry) {
            engine::log("ROOM: sub-menu entry %d skipped: no record or picture", id);
            continue;
        }
        entry->setAnchorPoint({0.5f, 0.5f});
        entry->setPosition({x, y});
        entry->setTag(id);
        entry->setTouchEnabled(true);
        entry->setTouchCallback(
            [this](engine::ui::Widget* sender, TouchEventType event) { onSubMenuItemTouchListener(sender, event); });
        addBadge(entry, *record);
        m_subMenuList->addChild(entry);
        y -= height + gap;
    }
    m_subMenuList->setInnerContainerSize({m_subMenuList->getContentSize().width, total});
    // Starts at the bottom and runs up in half a second, which shows the player that there is more
    // to scroll to.
    m_subMenuList->jumpToBottom();
    m_subMenuList->scrollToTop(0.5f);
    m_subMenuTemplate->setVisible(false);
}

// The argument is not used; the ids come from the current tool. Only lock 1 entries still wearing
// a badge are redone, since their badge depends on whether a video can play at this moment.
void GameForm::RefreshIcon(const std::vector<int>&) {
    if (!m_currItem || !m_subMenuList) {
        return;
    }
    engine::Node* inner = m_subMenuList->getInnerContainer();
    for (int id : m_currItem->getItem()->m_iconResID) {
        ItemSubMenu* record = player()->m_itemSubMenuList.getItemSubMenuByID(id);
        auto* entry = dynamic_cast<engine::ui::Widget*>(inner->getChildByTag(id));
        if (!record || record->m_lock != 1 || !entry || !entry->getChildByTag(kBadgeTag)) {
            continue;
        }
        entry->removeChildByTag(kBadgeTag);
        addBadge(entry, *record);
    }
}

// The entry may not be in the list at all, for instance when another tool has refilled it, and
// then nothing needs doing.
void GameForm::refreshSubmenuLockStatus(int id) {
    if (!m_subMenuList) {
        return;
    }
    engine::Node* entry = m_subMenuList->getInnerContainer()->getChildByTag(id);
    if (engine::Node* badge = entry ? entry->getChildByTag(kBadgeTag) : nullptr) {
        badge->setVisible(false);
        badge->removeFromParent(true);
    }
}

// True means that the entry can be applied now. False means that a prompt was opened and the id
// was kept in m_pendingItem, so the success notification can finish the choice. An id without a
// record counts as free.
bool GameForm::JudgeSubmenuItemBuy(int id) {
    Player* state = player();
    ItemSubMenu* record = state->m_itemSubMenuList.getItemSubMenuByID(id);
    if (!record || (record->m_lock != 1 && record->m_lock != 2)) {
        return true;
    }
    const bool bought = state->GetSubMenuItemStatusByID(id);
    if (record->m_lock == 1 && SupSDK::instance()->canPlayVideo()) {
        if (bought || state->GetVideoSubMenuItemStatusByID(id)) {
            return true;
        }
        m_pendingItem = id;
        addToRunningScene(UIFactory::instance()->showVideoForm(0, id), 10);
        return false;
    }
    if (bought) {
        return true;
    }
    m_pendingItem = id;
    addToRunningScene(UIFactory::instance()->showBuyTipForm(record->m_price, id), 10);
    return false;
}

void GameForm::onSubMenuItemTouchListener(engine::ui::Widget* sender, TouchEventType type) {
    if (type == TouchEventType::Began) {
        sup::SupActions::ButtonAction(sender);
        SoundManage::instance()->playSound(3, false);
        return;
    }
    if (type != TouchEventType::Ended) {
        return;
    }
    sender->setScale(1.0f);
    const int id = sender->getTag();
    Player* state = player();
    // hideGoldPlusAction and FinishWatchVideo branch on this value; 1 keeps them out of the store
    // and lucky form paths that 4 and 2 lead to.
    state->m_videoPurpose = 1;
    if (!JudgeSubmenuItemBuy(id)) {
        return;
    }
    // Comes before the tool test because the camera room has no current tool and needs just this
    // step.
    RefreshBackgroundImage(id);
    if (!m_currItem) {
        return;
    }
    PersonLayer* person = PersonLayer::find();
    // If tool 37 delivers the requested entry, 37 is remembered. Another entry chosen with 37 then
    // withdraws the tick, while choices made with other tools leave it alone.
    if (id == state->m_lastRequestItem) {
        SoundManage::instance()->playSound(31, false);
        state->m_requestFulfilled = true;
        m_requestTool = m_currItem->getItemType();
        if (person) {
            person->isShowDuihao(true);
        }
    } else {
        SelectSubMenuRandomPlaySound();
        // Another entry chosen with the tool of the request undoes it.
        if (m_currItem->getItemType() == m_requestTool) {
            state->m_requestFulfilled = false;
            if (person) {
                person->isShowDuihao(false);
            }
        }
    }
    applyChoice(id);
}

// The one place where a choice reaches the tools, shared by the tap, the purchase and the video.
void GameForm::applyChoice(int id) {
    if (!m_currItem) {
        return;
    }
    if (isEyePatch(m_currItem->getItemType())) {
        for (int patch : {13, 14}) {
            if (ItemBase* tool = getItem(patch)) {
                tool->RefreshItemAndMonsterImage(id);
            }
        }
    } else {
        m_currItem->RefreshItemAndMonsterImage(id);
    }
}

// The notification's object is ignored; the item is the one kept in m_pendingItem. Resetting that
// at the end makes a repeated notification harmless, so the price is taken once.
void GameForm::afterBuyItemSuccessFunc(engine::RefCounted*) {
    if (!isCurrentRoom() || m_pendingItem == -1) {
        return;
    }
    const int id = m_pendingItem;
    ItemSubMenu* record = player()->m_itemSubMenuList.getItemSubMenuByID(id);
    const bool here = record && record->m_room == player()->m_currRoom;
    if (here) {
        afterBuyLuckySuccessFunc(id);
    }
    if (player()->m_currRoom == ROOM_CAMERA) {
        // The backdrop is not a tool's target, so the camera room goes through its own override
        // instead of applyChoice.
        RefreshBackgroundImage(id);
    } else if (here || (m_currItem && isEyePatch(m_currItem->getItemType()))) {
        applyChoice(id);
    }
    m_pendingItem = -1;
}

// Takes the price without testing the balance, so it must run only after the purchase has
// succeeded: 500 gold and a price of 200 leave 300. The entry is marked as bought before its badge
// goes.
void GameForm::afterBuyLuckySuccessFunc(int id) {
    Player* state = player();
    ItemSubMenu* record = state->m_itemSubMenuList.getItemSubMenuByID(id);
    if (!record) {
        return;
    }
    m_menu->setGoldTotalSum(state->m_gold - record->m_price);
    state->SetSubMenuItemStatusByID(id, true);
    refreshSubmenuLockStatus(id);
    addToRunningScene(UIFactory::instance()->showCongratulationForm(id, nullptr), 10);
}

// A waiting item takes precedence over m_videoPurpose: it is unlocked first, and the lucky form
// opens only when nothing waits and the purpose is 2.
void GameForm::FinishWatchVideo() {
    if (!isCurrentRoom()) {
        return;
    }
    Player* state = player();
    if (m_pendingItem != -1) {
        ItemSubMenu* record = state->m_itemSubMenuList.getItemSubMenuByID(m_pendingItem);
        if (record && record->m_room == state->m_currRoom) {
            state->SetVideoSubMenuItemStatusByID(m_pendingItem, true);
            refreshSubmenuLockStatus(m_pendingItem);
        }
        // The id moves to m_videoItem because m_pendingItem is cleared now, while onfinshvoid
        // needs it 0.1 s later.
        m_videoItem = m_pendingItem;
        m_pendingItem = -1;
        delayExecute(this, 0.1f, [this] { onfinshvoid(); });
        return;
    }
    if (state->m_videoPurpose == 2) {
        delayExecute(this, 0.1f, [] {
            engine::Scene* scene = SceneManager::instance()->getCurrentScene();
            // Tested when the delay ends rather than before it, so a form opened in the meantime
            // is noticed.
            if (scene && !scene->getChildByTag(kLuckyTag)) {
                addToRunningScene(UIFactory::instance()->showLuckyForm(), 20, kLuckyTag);
            }
        });
    }
}

// Applies the item without payment or congratulation; the unlock itself was stored before the
// delay.
void GameForm::onfinshvoid() {
    Player* state = player();
    ItemSubMenu* record = state->m_itemSubMenuList.getItemSubMenuByID(m_videoItem);
    if (state->m_currRoom == ROOM_CAMERA) {
        RefreshBackgroundImage(m_videoItem);
    } else if ((m_currItem && isEyePatch(m_currItem->getItemType())) ||
               (record && record->m_room == state->m_currRoom)) {
        applyChoice(m_videoItem);
    }
}

void GameForm::refreshStarStatusFunc() {
    if (!m_starPanel) {
        return;
    }
    for (int i = 0; i < m_pageCount; ++i) {
        if (auto* dot = dynamic_cast<engine::ui::ImageView*>(m_starPanel->getChildByTag(i))) {
            dot->loadTexture(i == m_currPage ? "res/common/common_daojulan_xia_yeshu01.png"
                                             : "res/common/common_daojulan_xia_yeshu02.png");
        }
    }
}

// The bubble shows only in the request's own room and on the page its entry belongs to. With no
// request, -1, just the dots are redrawn and the bubble is left as it is.
void GameForm::refreshPaopaoStatus() {
    refreshStarStatusFunc();
    Player* state = player();
    if (state->m_lastRequestItem == -1) {
        return;
    }
    ItemSubMenu* request = state->m_itemSubMenuList.getItemSubMenuByID(state->m_lastRequestItem);
    if (PersonLayer* person = PersonLayer::find()) {
        person->isShowPaoPao(state->m_currRoom == state->m_lastRequestRoom && request &&
                             request->m_ePorpUI == m_currPage);
    }
}

void GameForm::runRoleExpression(int expression) {
    if (PersonLayer* person = PersonLayer::find()) {
        person->setPersonExpression(expression);
    }
}

void GameForm::stopRoleExpression() {
    runRoleExpression(PersonLayer::EXPR_NORMAL);
}

// Two draws of two: if the draws are even, half of the choices stay silent and sounds 32 and 34
// get a quarter each.
void GameForm::SelectSubMenuRandomPlaySound() {
    if (Tools::randomIndex(2) == 0) {
        return;
    }
    SoundManage::instance()->playSound(Tools::randomIndex(2) == 0 ? 32 : 34, false);
}

void GameForm::turnToJiesuanForm() {
    if (isCurrentRoom()) {
        TurnToJiesuanFormFuc();
    }
}

// The flag is used up by the first room that opens after it was set, so the ad shows once.
void GameForm::showEntryAd() {
    Player* state = player();
    if (state->m_entryAd) {
        showPopAD(0.5f, false);
        state->m_entryAd = false;
    }
}

// nextRoomLock has to be one of the player's own flags, as it is changed through the reference and
// then stored by saveRoomLockStatus. It is saved before the results open, so the next room is
// unlocked even if the panel cannot be shown.
void GameForm::endRoomWithResults(bool& nextRoomLock) {
    m_currPage = kResultsPage;
    m_rootNode->setVisible(false);
    m_menu->setLeftBtnVisible(false);
    m_menu->setRightBtnVisible(false);
    nextRoomLock = true;
    player()->saveRoomLockStatus();
    ShowJiesuanForm();
}

void GameForm::ShowJiesuanForm() {
    // A second call would count the use states again, after the first has already cleared them.
    if (getChildByTag(kResultsTag)) {
        return;
    }
    Player* state = player();
    SupSDK::instance()->hideBannerAD();
    state->m_resultsShown = true;
    SceneManager::instance()->removeUnusedTextures();
    // Neither 2 nor 4, so the payout from this panel opens no store and no video form when it
    // ends.
    state->m_videoPurpose = 6;

    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    const std::string file = chinese ? "jiesuan_cn.csb" : "jiesuan.csb";
    LayoutNodes layout(file);
    engine::Node* base = layout.find("fb_di_1");
    auto* camera = layout.find<engine::ui::Widget>("Button_camera");
    engine::Node* face = layout.find("Button_face");
    auto* decoration = layout.find<engine::ui::Widget>("Panel_1_0");
    engine::Node* count = layout.find("Panel_count");
    auto* reward = layout.find<engine::ui::Widget>("Image_reward");
    // The nested lookups run only when the reward was found; without it the layout is incomplete
    // already and the fallback below pays.
    auto* rewardGold = reward ? layout.find<engine::ui::Widget>("Image_gold", reward) : nullptr;
    auto* coins = reward ? layout.find<engine::ui::TextAtlas>("AtlasLabel_coins", reward) : nullptr;
    auto* get = reward ? layout.find<engine::ui::Widget>("Button_get", reward) : nullptr;
    auto* twice = reward ? layout.find<engine::ui::Widget>("Button_double", reward) : nullptr;
    auto* twinkle = twice ? layout.find<engine::ParticleEmitter>("Particle_1", twice) : nullptr;
    engine::Node* more = reward ? layout.find("Button_con", reward) : nullptr;
    auto* reporter = layout.find<engine::ui::Widget>("Image_reporter");
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(file);
    if (!layout.isComplete() || !timeline) {
        // The room's gold is still earned: paid at once, without the panel.
        engine::log("ROOM: no results panel; the room's gold is paid at once");
        m_menu->setGoldTotalSum(state->m_gold + CountGoldforItemUse());
        return;
    }
    m_results = layout.getRoot();
    addChild(m_results, 9, kResultsTag);
    // A purchase or video that finishes late must not change the customer behind the results.
    m_pendingItem = -1;

    LayoutNodes::stretch(base);
    // The base carries the social button beside the camera; without it the camera stands on its own.
    base->setVisible(false);
    camera->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onCameraButtonClicked(sender, type); });
    LayoutNodes::placeScaled(camera);
    sup::SupActions::PulseNode(camera, 1.1f, 0.9f, 1.5f, true, true);
    // The social button has nowhere to share to: it stays out of the way rather than doing nothing.
    face->setVisible(false);
    LayoutNodes::placeScaled(face);

    LayoutNodes::stretch(decoration);
    m_menu->setToMakeupBtnVisible(false);
    m_menu->setToDressBtnVisible(false);
    // Only the button to the room that follows this one is shown; the two switched off above may
    // remain from an earlier room.
    switch (state->m_currRoom) {
    case ROOM_SPA:
        m_menu->setToMakeupBtnVisible(true);
        break;
    case ROOM_MAKEUP:
        m_menu->setToDressBtnVisible(true);
        break;
    case ROOM_DRESS:
        m_menu->setToCameraBtnVisible(true);
        break;
    default:
        break;
    }

    LayoutNodes::placeScaled(count);
    count->setVisible(false);

    LayoutNodes::placeScaled(reward);
    rewardGold->setVisible(false);
    // The chest is decoration: without its skeleton the reward still works. It opens once and then
    // loops the second animation.
    if (auto* chest = engine::SkeletonNode::create("res/jiesuan/jiesuan.json", "res/jiesuan/jiesuan.atlas", 1.3f)) {
        chest->setPosition(rewardGold->getPosition());
        reward->addChild(chest, 2);
        chest->setAnimation(0, "animation", false);
        chest->addAnimation(0, "animation2", true);
        // The listener belongs to the chest, so the captured pointer is valid whenever it runs.
        // Each matching event throws coins from the bone it names, and the emitter removes itself
        // when finished.
        chest->setEventListener([chest](const std::string& name, int, float, const std::string& bone) {
            if (name != "jinbi") {
                return;
            }
            const bool cn = player()->m_languageFlag == 1;
            auto* burst = engine::ParticleEmitter::create(cn ? "res/jiesuan/effect_jinbi_jiesuan_cn.plist"
                                                             : "res/jiesuan/effect_jinbi_jiesuan.plist");
            if (burst) {
                burst->setAutoRemoveOnFinish(true);
                burst->setPosition(chest->getBonePosition(bone));
                chest->addChild(burst, 3);
            }
        });
        chest->update(0.0f);
    }

    m_coinsLabel = coins;
    get->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onGetGoldButtonClicked(sender, type); });
    // Nothing doubles the gold: the button would promise what it cannot give.
    twice->setVisible(false);
    twice->setTouchEnabled(false);
    twinkle->setPositionType(engine::ParticleConfig::PositionType::Free);
    twinkle->runAction(timeline);
    timeline->play("animation", true);

    LayoutNodes::stretch(reporter);
    // The resting place is read after stretching and before the reporter is moved down by its full
    // height; the slide in and out both use it.
    m_reporterRest = reporter->getPosition();
    reporter->setVisible(false);
    reporter->setPosition({m_reporterRest.x, -reporter->getContentSize().height});
    for (int i = 0; i < 4; ++i) {
        if (engine::Node* flash = reporter->getChildByName("Image_" + std::to_string(i + 1))) {
            // showLightAction finds the flashes by these tags, 0 to 3.
            flash->setTag(i);
            flash->setVisible(false);
        }
    }
    more->setVisible(false);

    m_rewardImage = reward;
    m_rewardGold = rewardGold;
    m_cameraButton = camera;
    m_decoration = decoration;
    m_reporter = reporter;

    // Counting also clears the use states, so it is called once on this path and the amount is
    // read from m_earnedGold afterwards. With no gold there is nothing to collect: the camera
    // button appears at once and the reward stays hidden.
    if (CountGoldforItemUse() != 0) {
        m_menu->setCommonPanelVisible(false);
        m_menu->setSettingBtnVisible(false);
        m_menu->setPanelPosVisible(false);
        if (auto* background = dynamic_cast<BgForm*>(UIManager::instance()->findForm(WND_BACKGROUND))) {
            background->setJiesuanBg(state->m_currRoom == ROOM_DRESS ? 2 : 1, true);
        }
        camera->setVisible(false);
        coins->setString(std::to_string(m_earnedGold));
    } else {
        decoration->removeFromParent(true);
        m_decoration = nullptr;
        camera->setVisible(true);
        reward->setVisible(false);
        if (state->m_requestFulfilled) {
            showReporterAction();
        }
    }
}

// The reward is removed by an action, but its pointers are cleared now, so later steps already
// treat it as gone. m_coinsLabel lies inside it and goes with it. The camera button was hidden
// while the reward was open.
void GameForm::removeRewardImage() {
    if (m_rewardImage) {
        m_rewardImage->runAction(engine::RemoveSelf::create());
        m_rewardImage = nullptr;
        m_rewardGold = nullptr;
        m_coinsLabel = nullptr;
    }
    if (m_decoration) {
        m_decoration->removeFromParent(true);
        m_decoration = nullptr;
    }
    if (m_cameraButton) {
        m_cameraButton->setVisible(true);
    }
}

// Pays m_coinDNC for a tool only started and m_coinC for one finished. One of each at 5 and 20
// gives 25, or 50 with the request fulfilled. Each state is reset as it is read, so a second call
// returns 0.
int GameForm::CountGoldforItemUse() {
    Player* state = player();
    int gold = 0;
    for (int type = 0; type < Player::kItemUseSlots; ++type) {
        const Item* record = state->m_itemList.getItemByID(type);
        const int use = state->getItemUse(type);
        if (record && use == ITEM_USE_STARTED) {
            gold += record->m_coinDNC;
        } else if (record && use == ITEM_USE_DONE) {
            gold += record->m_coinC;
        }
        state->setItemUse(type, ITEM_USE_NONE);
    }
    if (state->m_requestFulfilled) {
        gold = static_cast<int>(static_cast<float>(gold) * 2.0f);
    }
    m_earnedGold = gold;
    return gold;
}

void GameForm::onGetGoldButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!isButtonRelease(sender, type)) {
        return;
    }
    // A second tap would start another payout of the same gold.
    sender->setTouchEnabled(false);
    if (auto* twice = engine::ui::findNode<engine::ui::Widget>(m_rewardImage, "Button_double")) {
        twice->setTouchEnabled(false);
    }
    if (m_rewardGold) {
        m_rewardGold->setVisible(false);
    }
    showGoldCreateAction(true);
}

void GameForm::showGoldCreateAction(bool fromReward) {
    // Every payout holds touches and the back key until its last coin: leaving mid-flight would lose the coins
    // not yet landed, as the tools' use states are already spent. Clear, as it lies above the coins.
    if (!getChildByTag(kPayoutMaskTag)) {
        addChild(UIMask::create(0, true), 23, kPayoutMaskTag);
    }
    allowBackKey(false);
    GoldFlight::Path path;
    path.coinZ = 13;
    path.firstCoinTag = kFirstCoinTag;
    path.fadeIn = true;
    // A large amount spaces its coins 0.15 s apart, a small one 0.06 s.
    path.interval = m_earnedGold >= GoldFlight::kMostCoins ? 0.15f : 0.06f;
    // From the results the coins leave the reward's gold picture, whose place is valid though it
    // is hidden. Otherwise they start near the middle: (220, 580) in a window of 640 by 960.
    if (fromReward && m_rewardGold) {
        path.start = convertToNodeSpace(m_rewardGold->convertToWorldSpaceAR(engine::Vec2{}));
        path.spreadBase = 50.0f;
    } else {
        path.start = {m_windowSize.width * 0.5f - 100.0f, m_windowSize.height * 0.5f + 100.0f};
        path.spreadBase = -150.0f;
    }
    // Must be read before the flight starts, because each landing coin changes the player's gold.
    // From 300, a paid sum of 10 gives 310 and one of 50 gives 350; paid is the running total, not
    // the value of one coin.
    m_goldBefore = player()->m_gold;
    m_goldFlight.start(
        m_earnedGold, path, m_menu->getGoldIconPosition(), [this](int paid) { showGoldPlusAction(paid); },
        [this] { hideGoldPlusAction(); });
}

void GameForm::showGoldPlusAction(int paid) {
    // Stored with every coin, so the gold already landed is kept whatever comes next.
    m_menu->setGoldTotalSum(m_goldBefore + paid);
}

void GameForm::hideGoldPlusAction() {
    // The back key is released together with the mask, so the two holds end at the same time.
    if (getChildByTag(kPayoutMaskTag)) {
        removeChildByTag(kPayoutMaskTag);
        allowBackKey(true);
    }
    Player* state = player();
    if (state->m_videoPurpose == 4) {
        addToRunningScene(UIFactory::instance()->showStoreForm(), 5);
    } else if (state->m_videoPurpose == 2) {
        m_menu->hiddenbox();
        if (Form* video = UIFactory::instance()->showVideoForm(1, state->m_videoArgument)) {
            addChild(video, 10);
        }
    }
    // A visible reward means that this payout came from the results, so the room view returns. A
    // lucky payout has no open reward and ends here.
    if (m_rewardImage && m_rewardImage->isVisible()) {
        moveJiesuanAction();
        m_menu->setCommonPanelVisible(true);
        m_menu->setSettingBtnVisible(true);
        m_menu->setStoreBtnVisible(true);
    }
}

void GameForm::showluckyglob(engine::RefCounted* object) {
    if (!isCurrentRoom()) {
        return;
    }
    // An object that is not an integer box counts as 0 and takes the path without payment.
    auto* amount = dynamic_cast<engine::IntegerBox*>(object);
    const int gold = amount ? amount->getValue() : 0;
    // Nothing to fly: nothing is paid, and the back key the settlement held is free again at once.
    if (gold <= 0) {
        engine::log("ROOM: no gold flight for %d", gold);
        allowBackKey(true);
        return;
    }
    addChild(UIMask::create(0, true), 23, kPayoutMaskTag);
    m_earnedGold = gold;
    SceneManager::instance()->removeUnusedTextures();
    showGoldCreateAction(false);
}

// m_cameraEnabled is off from the tap until cameraCallback, about 0.4 s. It also blocks the house
// button, so the room cannot be left during the flash.
void GameForm::onCameraButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!isButtonRelease(sender, type) || !m_cameraEnabled) {
        return;
    }
    m_cameraEnabled = false;
    SoundManage::instance()->playSound(SOUND_CAMERA, false);
    auto* flash = engine::ColorLayer::create({255, 255, 255, 255}, m_windowSize.width, m_windowSize.height);
    flash->setPosition({0.0f, 0.0f});
    addChild(flash, 100, kFlashTag);
    flash->runAction(sup::ActionSteps::sequence({engine::FadeOut::create(0.3f), engine::DelayTime::create(0.1f)},
                                                [this] { cameraCallback(); }));
}

// The flash is removed before the photo form is given the backdrop and the person layer. The
// button works again even when no game scene is current.
void GameForm::cameraCallback() {
    removeChildByTag(kFlashTag);
    if (GameScene* scene = GameScene::current()) {
        addToRunningScene(UIFactory::instance()->showPhotoForm(scene->getBgForm(), scene->getPersonLayer()), 5);
    }
    m_cameraEnabled = true;
}

// Without a results panel there is no reporter and nothing happens. Otherwise the slide takes one
// second and the flashes start when it has ended.
void GameForm::showReporterAction() {
    if (!m_reporter) {
        return;
    }
    m_reporter->setVisible(true);
    SoundManage::instance()->playSound(SOUND_JIZHE, false);
    m_reporter->runAction(
        sup::ActionSteps::sequence({engine::MoveTo::create(1.0f, m_reporterRest)}, [this] { showLightAction(); }));
}

void GameForm::showLightAction() {
    for (int i = 0; i < 4; ++i) {
        engine::Node* flash = m_reporter->getChildByTag(i);
        if (!flash) {
            continue;
        }
        flash->setVisible(true);
        flash->setScale(0.0f);
        // Flashes 1 and 3 wait 0.1 s in every round, so the pairs alternate. Five rounds take 1.0
        // s without the wait and 1.5 s with it, both over before the reporter leaves at 2.0 s.
        flash->runAction(engine::Repeat::create(
            sup::ActionSteps::sequence({engine::DelayTime::create(i % 2 == 1 ? 0.1f : 0.0f),
                                        engine::ScaleTo::create(0.1f, 1.0f), engine::ScaleTo::create(0.1f, 0.0f)}),
            5));
    }
    scheduleOnce([this](float dt) { hideReporterAction(dt); }, 2.0f, "hideReporterAction");
}

void GameForm::hideReporterAction(float) {
    m_reporter->runAction(engine::MoveTo::create(1.0f, {m_reporterRest.x, -m_reporter->getContentSize().height}));
}

// Leaves on release, and only while no picture is being taken.
void GameForm::onHouseButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!m_cameraEnabled) {
        return;
    }
    if (type == TouchEventType::Began) {
        SoundManage::instance()->playSound(3, false);
        sup::SupActions::ButtonAction(sender);
    } else if (type == TouchEventType::Ended) {
        sender->setScale(1.0f);
        SceneManager::instance()->onStatusChanged(SCENE_SELECT);
    }
}

void GameForm::onChangeBgButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (type == TouchEventType::Began) {
        SoundManage::instance()->playSound(3, false);
        sup::SupActions::ButtonAction(sender);
    } else if (type == TouchEventType::Ended) {
        sender->setScale(1.0f);
    }
}
