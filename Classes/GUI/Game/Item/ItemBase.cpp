/*
 * Carries one tool through a drag, from the finger on its icon to the flight home. TouchBegin
 * lifts the icon and its gesture node, TouchMove tests for targets, moves both and paints, and
 * TouchEnd sends them back. A derived kind can override onTriggerMonster to call hit(); the
 * gesture's end then reaches AnimationMovementEventListener, which passes the hit to the target.
 * m_state decides whether moves and gesture ends still count, and m_showImage whether the icon may
 * reappear. init must succeed before a drag starts, because the methods use m_item without testing
 * it.
 */
#include "GUI/Game/Item/ItemBase.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"
#include "Platform/SoundManage.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Timeline.h"

#include <algorithm>

namespace {

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// The shampoo, the conditioner and the face wash leave a copy of themselves in the tool bar while dragged.
bool leavesClone(EGameItemType type) {
    return type == 0 || type == 2 || type == 6;
}

// The shower head and the rinsing cup play the hair rinse while held.
bool rinses(EGameItemType type) {
    return type == 1 || type == 3;
}

Ani* aniRecord(int aniId) {
    return aniId == 0 ? nullptr : player()->m_aniList.getAniByID(aniId);
}

// The flight home of the icon and of the gesture node, which also runs the gesture's timeline.
constexpr int kFlightTag = 11000;

float clampTo(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

} // namespace

ItemBase::ItemBase(EGameItemType type, engine::ui::ImageView* icon, engine::ui::ImageView* iconBase)
    : m_icon(icon), m_iconBase(iconBase), m_type(type) {}

ItemBase::~ItemBase() {
    for (MonsterBase* target : m_monsters) {
        target->unlinkTool(this);
    }
    // The pictures stay in the bar: nothing they run may call back into this tool.
    if (m_icon) {
        // The flight can end in a callback that captured this, such as ItemShowImg, and the icon
        // can outlive the tool in the bar.
        m_icon->stopActionByTag(kFlightTag);
    }
    if (m_timeline) {
        m_timeline->setLastFrameCallback({});
        // Clears the listener that listenHitEnd set under the same animation name; the timeline
        // may still be running on the gesture node in the bar.
        if (Ani* hit = m_item ? aniRecord(m_item->getAniID(ITEM_ANI_HIT)) : nullptr) {
            m_timeline->setAnimationEndCallback(hit->m_aniName, {});
        }
    }
}

bool ItemBase::init() {
    if (!BaseControl::init() || !m_icon) {
        return false;
    }
    m_item = player()->m_itemList.getItemByID(m_type);
    if (!m_item) {
        engine::log("ITEM: tool %d has no record", m_type);
        return false;
    }
    m_homePosition = m_icon->getPosition();
    engine::Node* bar = m_icon->getParent();
    if (leavesClone(m_type) && bar) {
        m_iconClone = dynamic_cast<engine::ui::ImageView*>(m_icon->clone());
        if (m_iconClone) {
            m_iconClone->setTouchEnabled(false);
            m_iconClone->setVisible(false);
            bar->addChild(m_iconClone.get(), m_icon->getLocalZOrder() - 1);
        }
    }
    // The layout of the hit animation supplies the gesture node and the timeline. Touch, trigger
    // and release animations play by name on that same timeline, so without a hit animation none
    // of them plays either.
    Ani* hit = m_item->m_aniID.empty() ? nullptr : aniRecord(m_item->getAniID(ITEM_ANI_HIT));
    if (hit && bar) {
        engine::Node* node = engine::ui::LayoutLoader::loadNodeTree(hit->m_filePath);
        engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(hit->m_filePath);
        if (node && timeline) {
            m_animationNode = node;
            m_timeline = timeline;
            // The timeline runs as an action of the node, so stopping all the node's actions would
            // end its gestures as well; TouchBegin and TurnPos therefore stop the node's flight by
            // tag.
            node->runAction(timeline);
            bar->addChild(node, m_icon->getLocalZOrder());
            node->setPosition(m_homePosition);
            node->setVisible(false);
            // Drops and foam stay where they were let out while the tool moves on.
            if (auto* particle = engine::ui::findNode<engine::ParticleEmitter>(node, "Particle_1")) {
                particle->setPositionType(engine::ParticleConfig::PositionType::Free);
            }
        }
    }
    return true;
}

void ItemBase::TouchBegin() {
    engine::Node* bar = m_icon->getParent();
    if (!bar) {
        return;
    }
    // A tool caught again on its way home stays with the finger.
    m_icon->stopActionByTag(kFlightTag);
    m_touchPoint = bar->convertToNodeSpace(m_icon->getTouchStartLocation());
    m_icon->setPosition(m_touchPoint);
    if (m_animationNode) {
        m_animationNode->stopActionByTag(kFlightTag);
        m_animationNode->setPosition(m_touchPoint);
    }
    // Holds the icon back during the drag: onItemTrigger and onItemHit call ItemShowImg when they
    // have no gesture, and that call then does nothing.
    m_showImage = false;
    onItemTouch();
    TouchDrawBegin();
    m_state = TOOL_DRAGGING;
    if (rinses(m_type)) {
        if (PersonLayer* person = PersonLayer::find()) {
            person->playChoutoufaAni(true);
        }
    }
}

void ItemBase::TouchMove() {
    if (m_state == TOOL_IDLE) {
        return;
    }
    // The start of the touch in world points minus the same point in the bar gives the bar's
    // shift, provided the bar is not scaled or turned. A touch begun at world x 500 and bar x 120
    // gives 380; with the finger now at 530 the icon goes to 150.
    const engine::Vec2 offset = m_icon->getTouchStartLocation() - m_touchPoint;
    const engine::Vec2 position = CheckItemMoveRange(m_icon->getTouchLocation() - offset);
    // The test runs on the icon where the last move left it, before the new position is set. When
    // it returns false the tool stays put for this move, and the next move tests again.
    if (CheckTrigger()) {
        m_icon->setPosition(position);
        if (m_animationNode) {
            m_animationNode->setPosition(position);
        }
    }
    TouchDrawMove();
}

void ItemBase::TouchEnd() {
    onItemRelease();
    m_showImage = true;
    TurnPos(m_homePosition, [this] { ItemShowImg(); });
    TouchDrawEnd();
    // Idle from here on, so a gesture still running when the finger lifts ends without a hit.
    m_state = TOOL_IDLE;
}

engine::Vec2 ItemBase::CheckItemMoveRange(engine::Vec2 position) const {
    const engine::Rect& range = m_item->m_moveRange;
    engine::Node* bar = m_icon->getParent();
    if (range.size.width <= 0.0f || !bar) {
        return position;
    }
    // The range starts at a world point that is not scaled, while its size follows the icon's
    // scale. Origin 100, width 400 and scale 0.5 allow x from 100 to 300, so 350 becomes 300. A
    // width of zero or less means no limit.
    const float width = range.size.width * m_icon->getScaleX();
    const float height = range.size.height * m_icon->getScaleY();
    engine::Vec2 world = bar->convertToWorldSpace(position);
    world.x = clampTo(world.x, range.origin.x, range.origin.x + width);
    world.y = clampTo(world.y, range.origin.y, range.origin.y + height);
    return bar->convertToNodeSpace(world);
}

bool ItemBase::CheckTrigger() {
    const engine::Rect& trigger = m_item->m_trigger;
    const float sx = m_icon->getScaleX();
    const float sy = m_icon->getScaleY();
    // The trigger rectangle is given in the icon's own units from its origin and is scaled into
    // world points here. With the corner at x 200, scale 2, trigger x 30 and width 40, the tool
    // covers x 260 to 340.
    const engine::Vec2 corner = m_icon->convertToWorldSpace(engine::Vec2{});
    const engine::Rect tool{{corner.x + trigger.origin.x * sx, corner.y + trigger.origin.y * sy},
                            {trigger.size.width * sx, trigger.size.height * sy}};
    // A copy: a trigger may end in a target leaving the list.
    const std::vector<MonsterBase*> targets = m_monsters;
    for (MonsterBase* target : targets) {
        const bool shown = target->getMonsterVisual();
        const int kind = target->getMonster()->m_type;
        // Tools 0 and 6 work on targets that do not show, tool 1 on those that do. Tool 7 passes
        // over hidden targets of kind 5 and shown ones of kinds 6 and 7. Targets with a board are
        // left to the TouchDraw methods, whatever the tool.
        const bool skipped = (shown && (m_type == 0 || m_type == 6)) || (!shown && m_type == 1) ||
                             (!shown && m_type == 7 && kind == 5) ||
                             (shown && m_type == 7 && (kind == 6 || kind == 7)) || target->hasGraphicsBoard();
        if (skipped) {
            continue;
        }
        const engine::Rect area{target->convertToWorldSpace(engine::Vec2{}), target->getContentSize()};
        if (!area.intersects(tool)) {
            continue;
        }
        // Set before the hits are checked, so a spent target can become current too. List order
        // settles an overlap: the first target with hits left, or with -1, ends the search, and
        // the answer of onTriggerMonster decides whether the icon moves.
        m_currentMonster = target;
        const int hits = target->getRemainingHits();
        if (hits >= 1 || hits == -1) {
            return onTriggerMonster();
        }
    }
    return true;
}

bool ItemBase::onTriggerMonster() {
    return true;
}

// The state comes first because AnimationMovementEventListener ignores a gesture end unless the
// tool is triggered. A tool in TOOL_HIT returns to TOOL_TRIGGERED here, so one drag can land
// several hits.
void ItemBase::hit() {
    m_state = TOOL_TRIGGERED;
    onItemHit();
}

// Bound to the name of the hit animation, so the end of a touch or release gesture does not count
// as a hit.
void ItemBase::listenHitEnd() {
    Ani* hitAni = m_item->m_aniID.empty() ? nullptr : aniRecord(m_item->getAniID(ITEM_ANI_HIT));
    if (m_timeline && hitAni) {
        m_timeline->setAnimationEndCallback(hitAni->m_aniName, [this] { AnimationMovementEventListener(); });
    }
}

void ItemBase::goHome() {
    onItemRelease();
    m_showImage = true;
    TurnPos(m_homePosition, [this] { ItemShowImg(); });
    m_state = TOOL_IDLE;
}

int ItemBase::getUse() const {
    return player()->getItemUse(m_type);
}

void ItemBase::setUse(EItemUseType use) {
    player()->setItemUse(m_type, use);
}

void ItemBase::startUse() {
    if (getUse() == ITEM_USE_NONE) {
        setUse(ITEM_USE_STARTED);
    }
}

void ItemBase::onItemTouch() {
    Ani* touch = aniRecord(m_item->getAniID(ITEM_ANI_TOUCH));
    if (touch && m_timeline) {
        ItemShowAni();
        m_timeline->play(touch->m_aniName, false);
    }
    playItemSound(ITEM_SOUND_TOUCH);
}

void ItemBase::onItemTrigger() {
    const int aniId = m_item->getAniID(ITEM_ANI_TRIGGER);
    if (aniId == 0 || !m_timeline) {
        ItemShowImg();
        return;
    }
    Ani* trigger = aniRecord(aniId);
    if (trigger && !m_timeline->isPlaying()) {
        m_timeline->play(trigger->m_aniName, false);
        playItemSound(ITEM_SOUND_TRIGGER);
    }
}

void ItemBase::onItemHit() {
    const int aniId = m_item->getAniID(ITEM_ANI_HIT);
    if (aniId == 0 || !m_timeline) {
        ItemShowImg();
        return;
    }
    Ani* hitAni = aniRecord(aniId);
    // hit() can come with each move over a target, so a running gesture plays on; restarting it
    // would keep its end, and with it the hit, from being reached.
    if (!hitAni || m_timeline->isPlaying()) {
        return;
    }
    m_timeline->play(hitAni->m_aniName, false);
    if (hitAni->m_id == 38) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { playItemSound(ITEM_SOUND_HIT); })}));
    } else {
        playItemSound(ITEM_SOUND_HIT);
    }
}

void ItemBase::onItemRelease() {
    Ani* release = aniRecord(m_item->getAniID(ITEM_ANI_RELEASE));
    if (release && m_timeline) {
        m_timeline->play(release->m_aniName, false);
    }
    for (EItemSoundType type : {ITEM_SOUND_TOUCH, ITEM_SOUND_TRIGGER, ITEM_SOUND_HIT}) {
        int loop = 0;
        const int sound = m_item->getSoundID(type, loop);
        if (sound >= 0 && loop) {
            SoundManage::instance()->stopSound(sound);
        }
    }
}

// The icon is hidden by opacity alone, as it still supplies the drag's touches and position. The
// base stays visible just for tools that leave a copy in the bar.
void ItemBase::ItemShowAni() {
    m_icon->setOpacity(0);
    if (m_iconClone) {
        m_iconClone->setVisible(true);
    }
    if (m_iconBase) {
        m_iconBase->setVisible(m_iconClone != nullptr);
    }
    if (m_animationNode) {
        m_animationNode->setVisible(true);
    }
}

void ItemBase::ItemShowImg() {
    if (!m_showImage) {
        return;
    }
    m_icon->setOpacity(255);
    if (m_iconClone) {
        m_iconClone->setVisible(false);
    }
    if (m_iconBase) {
        m_iconBase->setVisible(true);
    }
    if (m_animationNode) {
        m_animationNode->setVisible(false);
    }
}

void ItemBase::RefreshItemAndMonsterImage(int subMenuId) {
    ItemSubMenu* entry = player()->m_itemSubMenuList.getItemSubMenuByID(subMenuId);
    if (entry && entry->m_itemImage != "NA") {
        m_icon->loadTexture(entry->m_itemImage);
        if (auto* picture = engine::ui::findNode<engine::ui::ImageView>(m_animationNode.get(), "Image_1")) {
            picture->loadTexture(entry->m_itemImage);
        }
    }
    for (MonsterBase* target : m_monsters) {
        if (target->hasGraphicsBoard()) {
            target->ChangeGraphicsBoard(subMenuId, true);
        }
    }
}

void ItemBase::TurnPos(engine::Vec2 position, std::function<void()> then) {
    auto flight = [position] {
        return engine::Ease::create(engine::EaseCurve::ExponentialOut, engine::MoveTo::create(0.5f, position));
    };
    m_icon->stopAllActions();
    engine::Action* icon = then ? engine::Sequence::create({flight(), engine::CallFunc::create(std::move(then))})
                                : static_cast<engine::Action*>(flight());
    icon->setTag(kFlightTag);
    m_icon->runAction(icon);
    if (m_animationNode) {
        m_animationNode->stopActionByTag(kFlightTag);
        engine::Action* gesture = flight();
        gesture->setTag(kFlightTag);
        m_animationNode->runAction(gesture);
    }
}

void ItemBase::AnimationMovementEventListener() {
    if (m_state != TOOL_TRIGGERED) {
        return;
    }
    if (m_currentMonster) {
        m_currentMonster->onHitStart(this, static_cast<EGameItemHitProcessId>(m_item->m_processID), false);
    }
    // A hit that completed the job has already sent the tool home; it stays idle.
    if (m_state == TOOL_TRIGGERED) {
        m_state = TOOL_HIT;
    }
    if ((m_type == 13 || m_type == 14 || m_type == 16) && m_animationNode) {
        m_animationNode->setVisible(false);
    }
}

void ItemBase::removeHitMonster(MonsterBase* target) {
    if (!target) {
        return;
    }
    // The reference keeps the target alive through removeFromParent, which may release its last
    // owner, and until the end of this method.
    engine::RefPtr<MonsterBase> keep(target);
    Player* owner = player();
    startUse();
    // Every tool forgets the target before its record goes.
    target->leaveTools();
    owner->m_monsterList.removeMonster(target->getMonster());
    target->removeFromParent(true);
    m_currentMonster = nullptr;
    // leaveTools has taken the target off this list, so empty means it was the last. With three
    // targets the first two removals stop here and the third marks the tool done.
    if (!m_monsters.empty()) {
        return;
    }
    if (m_type == 18 || m_type == 19) {
        if (PersonLayer* person = PersonLayer::find()) {
            person->showClearFaceEffect();
        }
    }
    owner->setItemUse(m_type, ITEM_USE_DONE);
}

engine::Vec2 ItemBase::tipPoint(engine::Vec2 finger) const {
    // The finger minus the anchor's share of the size gives the icon's corner, and the middle of
    // the trigger rectangle is added. For finger x 300, width 100, anchor 0.5, trigger x 20 and
    // width 40: 300 - 50 + 20 + 20 = 290.
    const engine::Size size = m_icon->getContentSize();
    const engine::Vec2 anchor = m_icon->getAnchorPoint();
    const engine::Rect& trigger = m_item->m_trigger;
    return {finger.x - size.width * anchor.x + trigger.origin.x + trigger.size.width * 0.5f,
            finger.y - size.height * anchor.y + trigger.origin.y + trigger.size.height * 0.5f};
}

bool ItemBase::isPaintTool() const {
    return m_item->m_graphicsType == 0 || m_item->m_graphicsType == 1;
}

void ItemBase::TouchDrawBegin() {
    if (!isPaintTool()) {
        return;
    }
    const engine::Vec2 tip = tipPoint(m_icon->getTouchStartLocation());
    for (MonsterBase* target : m_monsters) {
        if (target->hasGraphicsBoard()) {
            target->SetBrushOrEraser(m_item->m_brushOrEraser != 0);
            target->beginDrawing(tip);
        }
    }
}

void ItemBase::TouchDrawMove() {
    if (!isPaintTool()) {
        return;
    }
    startUse();
    const engine::Vec2 tip = tipPoint(m_icon->getTouchLocation());
    for (MonsterBase* target : m_monsters) {
        // DrawBoard comes before the sound test, so paint goes on while m_paintSound holds the
        // sound back. The other order would stop the painting for that second.
        if (!target->hasGraphicsBoard() || !target->DrawBoard(tip) || m_paintSound) {
            continue;
        }
        // The painting sound starts at most once a second.
        m_paintSound = true;
        playItemSound(ITEM_SOUND_TRIGGER);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { m_paintSound = false; })}));
    }
}

void ItemBase::TouchDrawEnd() {
    if (!isPaintTool()) {
        return;
    }
    Player* owner = player();
    for (MonsterBase* target : m_monsters) {
        if (!target->hasGraphicsBoard()) {
            continue;
        }
        target->endDrawing();
        if (owner->getItemUse(m_type) != ITEM_USE_DONE && target->getCurrMonsterGraphicsNotZeroPixel()) {
            owner->setItemUse(m_type, ITEM_USE_DONE);
        }
    }
}

void ItemBase::playItemSound(EItemSoundType type) {
    int loop = 0;
    const int sound = m_item->getSoundID(type, loop);
    if (sound >= 0) {
        SoundManage::instance()->playSound(sound, loop != 0);
    }
}

void ItemBase::stopItemSound() {
    for (EItemSoundType type : {ITEM_SOUND_TOUCH, ITEM_SOUND_TRIGGER, ITEM_SOUND_HIT, ITEM_SOUND_DISAPPEAR}) {
        int loop = 0;
        const int sound = m_item->getSoundID(type, loop);
        if (sound >= 0) {
            SoundManage::instance()->stopSound(sound);
        }
    }
}

// delta is relative, so a caller that raises the tool must pass the negative to put it back.
void ItemBase::setOrder(int delta) {
    setLocalZOrder(getLocalZOrder() + delta);
    // The icon is what the player sees: the held tool draws over its neighbours in the bar.
    m_icon->setLocalZOrder(m_icon->getLocalZOrder() + delta);
    if (m_animationNode) {
        m_animationNode->setLocalZOrder(m_animationNode->getLocalZOrder() + delta);
    }
}

void ItemBase::addMonsterWidget(MonsterBase* target) {
    if (!target) {
        return;
    }
    m_monsters.push_back(target);
    target->linkTool(this);
}

void ItemBase::forgetMonster(MonsterBase* target) {
    // Takes out all entries for the target and clears the current one, so that a gesture still
    // playing ends without a hit on it.
    m_monsters.erase(std::remove(m_monsters.begin(), m_monsters.end(), target), m_monsters.end());
    if (m_currentMonster == target) {
        m_currentMonster = nullptr;
    }
}
