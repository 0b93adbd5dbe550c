/*
 * Keeps seven tools on a ring and derives every icon's place and scale from one number, the index
 * in the middle. A tap sets that index and places the icons directly; a swipe goes through
 * turnRing, which steps the index and slides them. Both end in afterTurn, which moves the
 * customer, selects the tool and fills its sub-menu, and gives touches back after a rest. Since
 * m_currPage follows m_currIndex, the page dots and request bubble of the base class work by
 * carousel index here.
 */
#include "GUI/Game/DressForm.h"

#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemFactory.h"
#include "GUI/Game/PersonLayer.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"

#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/NodeTree.h"

#include <algorithm>
#include <string>

using engine::ui::TouchEventType;

namespace {

constexpr const char* kLayout = "dress.csb";
constexpr float kSwipeDistance = 50.0f;
constexpr float kSlide = 0.1f;
// The carousel's own slides, so a tap that places the icons at once can stop them.
constexpr int kCarouselTag = 7100;
// The socks show only with the customer near.
constexpr int kNearIndex = 0;
constexpr engine::Vec2 kNearBubble{-213.0f, 650.0f};
constexpr float kNearBubbleScale = 1.5f;
constexpr engine::Vec2 kFarBubble{-300.0f, 650.0f};
constexpr float kFarBubbleScale = 3.5f;
// The carousel fills the bar's row to both edges, so the arrow to the completion screen stands above it.
constexpr float kRightArrowY = 250.0f;

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Stops only the carousel's own action, by tag, and leaves others on the icon alone. The tag must
// be set before the action runs, or the next stop would not find it.
void runCarousel(engine::Node* icon, engine::Action* action) {
    icon->stopActionByTag(kCarouselTag);
    action->setTag(kCarouselTag);
    icon->runAction(action);
}

} // namespace

// The order of the types is the order on the ring, so index 2, the start, is tool 37. There is one
// page for each tool, unlike a bar that scrolls by pages.
DressForm::DressForm() : GameForm(WND_DRESS, {36, 41, 37, 40, 42, 47, 43}) {
    m_pageCount = kTools;
    m_currPage = kStartIndex;
}

// The double modulo keeps negative differences in 0 to 6, then 5 and 6 wrap to the left side. Icon
// 0 with tool 2 in the middle: -2 becomes 5, then -2. Icon 6 gives 4, the far right.
int DressForm::ringPlace(int i, int k) {
    const int place = ((i - k) % kTools + kTools) % kTools;
    return place > 4 ? place - kTools : place;
}

// With tool 2 in the middle, icon 2 stands at 320, icon 0 at 64 and icon 6 at 832.
float DressForm::carouselX(int i, int k) {
    return kMiddleX + kStep * static_cast<float>(ringPlace(i, k));
}

float DressForm::carouselScale(int i, int k) {
    switch (ringPlace(i, k)) {
    case 0:
        return 1.2f;
    case -1:
    case 1:
        return 1.0f;
    default:
        return 0.8f;
    }
}

engine::ui::Widget* DressForm::icon(int i) const {
    return m_icons[static_cast<size_t>(i)];
}

bool DressForm::init() {
    if (!GameForm::init()) {
        return false;
    }
    showEntryAd();
    // The icons are looked up before loadRoomLayout because its completeness check then covers
    // them too; after it, each icon can be used without a null test.
    LayoutNodes layout(kLayout);
    for (int i = 0; i < kTools; ++i) {
        m_icons[static_cast<size_t>(i)] =
            layout.find<engine::ui::ImageView>("Image_" + std::to_string(i + 1), layout.find("Panel_daojulan"));
    }
    if (!loadRoomLayout(layout)) {
        return false;
    }
    LayoutNodes::placeScaled(m_starPanel);
    // The dots need their tags first, as refreshStarStatusFunc finds them by tag.
    tagStarDots();
    for (int i = 0; i < kTools; ++i) {
        LayoutNodes::placeScaled(icon(i));
        createTool(i);
    }
    refreshStarStatusFunc();
    LayoutNodes::placeScaled(m_subMenuPanel);
    m_menu->setToMakeupBtnVisible(true);
    if (engine::Node* arrow = engine::ui::findNode(m_menu, "Button_right")) {
        arrow->setPositionY(kRightArrowY * SUP_SCALE_Y);
    }
    addToolBarSwipe([this] { ScrollToLeftFunc(); }, [this] { ScrollToRightFunc(); }, [this] { return m_touchEnabled; });
    selectCurrentTool();
    refreshPaopaoStatus();
    return true;
}

// The form owns the tool as a child, while m_items only indexes it by type. A type the factory
// cannot make leaves its slot empty and its icon without a callback.
ItemBase* DressForm::createTool(int i) {
    const int type = getToolType(i);
    auto* picture = dynamic_cast<engine::ui::ImageView*>(icon(i));
    ItemBase* tool = ItemFactory::instance()->Create(type, picture, nullptr);
    if (!tool) {
        return nullptr;
    }
    // The icon carries the tool type, not its carousel index; the release handler turns it back
    // into an index through m_itemTypes.
    picture->setTag(type);
    picture->setTouchEnabled(true);
    picture->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType event) { onItemTouchListener(sender, event); });
    addChild(tool);
    m_items[static_cast<size_t>(type)] = tool;
    return tool;
}

void DressForm::onItemTouchListener(engine::ui::Widget* sender, TouchEventType type) {
    if (!m_touchEnabled) {
        return;
    }
    switch (type) {
    case TouchEventType::Began:
        m_swipe = true;
        m_lastTouch = sender->getTouchLocation();
        break;
    case TouchEventType::Moved: {
        if (!m_swipe) {
            break;
        }
        // Measures the step since the last move event, not the whole drag, so a slow drag in steps
        // of 10 never turns the ring however far it goes.
        const engine::Vec2 at = sender->getTouchLocation();
        const float dx = at.x - m_lastTouch.x;
        m_lastTouch = at;
        if (dx < -kSwipeDistance) {
            ScrollToLeftFunc();
        } else if (dx > kSwipeDistance) {
            ScrollToRightFunc();
        }
        break;
    }
    case TouchEventType::Ended: {
        const auto found = std::find(m_itemTypes.begin(), m_itemTypes.end(), sender->getTag());
        if (found != m_itemTypes.end()) {
            // Locked before the turn starts; afterTurn lifts the lock once the rest is over.
            m_touchEnabled = false;
            clickBtnPanelFunc(static_cast<int>(found - m_itemTypes.begin()));
        }
        break;
    }
    case TouchEventType::Cancelled:
        break;
    }
}

// Running slides are stopped first, or they would go on pulling the icons away from the places set
// here.
void DressForm::clickBtnPanelFunc(int k) {
    for (int i = 0; i < kTools; ++i) {
        icon(i)->stopActionByTag(kCarouselTag);
        icon(i)->setPositionX(carouselX(i, k));
        icon(i)->setScale(carouselScale(i, k));
    }
    m_currIndex = k;
    afterTurn();
}

void DressForm::ScrollToLeftFunc() {
    turnRing(1);
}

void DressForm::ScrollToRightFunc() {
    turnRing(-1);
}

void DressForm::turnRing(int step) {
    setSubMenuStatus(false);
    // The icon and the tool bar both watch the same drag. Clearing the shared flag here lets one
    // drag turn the ring only once.
    m_swipe = false;
    m_touchEnabled = false;
    if (m_currIndex < 0 || m_currIndex >= kTools) {
        return;
    }
    const int old = m_currIndex;
    // Adding kTools keeps the sum from going negative: 0 with step -1 gives 6, and 6 with step +1
    // gives 0.
    m_currIndex = (old + kTools + step) % kTools;
    if (step > 0) {
        refreshLeftPanelFunc(old);
    } else {
        refreshRightPanelFunc(old);
    }
    afterTurn();
}

// k is the tool that was in the middle before the turn. With k = 2, icon 0 leaves from 64 to -64
// and is then placed at 832; sliding there directly would drag it across the whole bar. Its scale
// is 0.8 at both ends, so it needs no scaling.
void DressForm::refreshLeftPanelFunc(int k) {
    const int next = (k + 1) % kTools;
    for (int i = 0; i < kTools; ++i) {
        engine::Node* node = icon(i);
        const float y = node->getPosition().y;
        if (ringPlace(i, k) == -2) {
            // Out on the left, in again at the far right.
            runCarousel(node, engine::Sequence::create({engine::MoveTo::create(kSlide, {kMiddleX - 3 * kStep, y}),
                                                        engine::Place::create({carouselX(i, next), y})}));
        } else {
            runCarousel(node, engine::Spawn::create({engine::MoveTo::create(kSlide, {carouselX(i, next), y}),
                                                     engine::ScaleTo::create(kSlide, carouselScale(i, next))}));
        }
    }
}

// The mirror case: with k = 2, icon 6 jumps from 832 to -64, unseen on the left, and slides in to
// 64, its place once tool 1 is in the middle.
void DressForm::refreshRightPanelFunc(int k) {
    const int previous = (k + kTools - 1) % kTools;
    for (int i = 0; i < kTools; ++i) {
        engine::Node* node = icon(i);
        const float y = node->getPosition().y;
        if (ringPlace(i, k) == 4) {
            // From the far right to just outside the left, then in.
            runCarousel(node, engine::Sequence::create({engine::Place::create({kMiddleX - 3 * kStep, y}),
                                                        engine::MoveTo::create(kSlide, {carouselX(i, previous), y})}));
        } else {
            runCarousel(node, engine::Spawn::create({engine::MoveTo::create(kSlide, {carouselX(i, previous), y}),
                                                     engine::ScaleTo::create(kSlide, carouselScale(i, previous))}));
        }
    }
}

void DressForm::afterTurn() {
    // Set before the refreshes below, which compare the request's page and the dots with
    // m_currPage.
    m_currPage = m_currIndex;
    SoundManage::instance()->playSound(SOUND_CHONGTIAN, false);
    refreshpersonPosFunc();
    refreshPaopaoStatus();
    delayExecute(this, kTouchRest, [this] { enableTouchevent(); });
}

void DressForm::refreshpersonPosFunc() {
    if (PersonLayer* person = PersonLayer::find()) {
        if (m_currIndex == kNearIndex) {
            person->MoveToPersonPosition(SUP_ROLE_VECDRESSPOSNEAR, SUP_ROLE_SCALE_DRESSNEAR);
            person->SetPaoPaoPosAndScale(kNearBubble, kNearBubbleScale);
        } else {
            person->MoveToPersonPosition(SUP_ROLE_VECDRESSPOSFARIN, SUP_ROLE_SCALE_DRESSFARIN);
            person->SetPaoPaoPosAndScale(kFarBubble, kFarBubbleScale);
        }
    }
    selectCurrentTool();
}

// An empty slot keeps the former tool selected. A change of tool lowers the old one and raises the
// new one, so just one is in front. The sub-menu is refilled even for the same tool, because
// turnRing hides it.
void DressForm::selectCurrentTool() {
    ItemBase* tool = getItem(getToolType(m_currIndex));
    if (!tool) {
        return;
    }
    if (tool != m_currItem) {
        if (m_currItem) {
            m_currItem->setOrder(-10);
        }
        m_currItem = tool;
        tool->setOrder(10);
    }
    if (tool->getItem()->m_isMultiple == 1) {
        RefreshSubMenu(tool->getItem()->m_iconResID);
    }
}

void DressForm::RightBtnCallBackFunc() {
    showWellDoneForm();
}

// The lock flag is passed by reference and set to true, which here means that the camera room is
// open. The bubble is refreshed last because endRoomWithResults has changed the page it depends
// on.
void DressForm::TurnToJiesuanFormFuc() {
    Player* state = player();
    if (state->m_currRoom != ROOM_DRESS) {
        return;
    }
    m_menu->setToDressBtnVisible(false);
    SoundManage::instance()->playSound(SOUND_CHONGTIAN, false);
    endRoomWithResults(state->m_cameraLock);
    refreshPaopaoStatus();
}

// The panel number must be the one ShowJiesuanForm switched on for this room, 2, so that the same
// one is switched off.
void DressForm::moveJiesuanAction() {
    showRoomAfterResults(false, 2);
}

void DressForm::RefreshClothesLogic() {
    Player* state = player();
    if (ItemBase* tool = getItem(state->m_garmentSlot)) {
        tool->RefreshItemAndMonsterImage(state->m_garmentItem);
    }
}

void DressForm::rest() {
    m_rootNode->setVisible(true);
    m_currIndex = kStartIndex;
    m_currPage = kStartIndex;
    m_touchEnabled = true;
    m_menu->setRightBtnVisible(true);
    // The results go with their camera button.
    closeResults();
    for (int i = 0; i < kTools; ++i) {
        icon(i)->stopActionByTag(kCarouselTag);
        icon(i)->setPositionX(carouselX(i, kStartIndex));
        icon(i)->setScale(carouselScale(i, kStartIndex));
        // The garments she wears stay; the new tool takes them over from the old one.
        const int type = getToolType(i);
        // A copy taken before removeItem, because the old tool and its own list go with that call.
        // The garments themselves are not removed.
        std::vector<MonsterBase*> garments;
        if (ItemBase* old = getItem(type)) {
            garments = old->getMonsters();
        }
        removeItem(type);
        if (ItemBase* tool = createTool(i)) {
            for (MonsterBase* garment : garments) {
                tool->addMonsterWidget(garment);
            }
        }
    }
    refreshStarStatusFunc();
    // removeItem has cleared m_currItem along with the old tool, so the selection made in here
    // picks the new tool and never touches the old one.
    refreshpersonPosFunc();
    refreshPaopaoStatus();
}
