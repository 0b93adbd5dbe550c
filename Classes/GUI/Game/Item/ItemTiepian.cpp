/*
 * Runs a tool that is used up with each placement and replaced by a fresh one. A trigger on a free
 * target counts the hit; the release then decides between regrowing at once and falling away
 * first. Both ways end in ItemShowImg, which puts the icon and the gesture node back at
 * m_homePosition.
 */
#include "GUI/Game/Item/ItemTiepian.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Game/Monster/MonsterBase.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/NodeTree.h"

#include <algorithm>

namespace {

constexpr float kGestureScale = 1.5f;
const engine::Vec2 kFallAway{0.0f, -100.0f};
// The gesture node also runs its timeline: only the fall is ever stopped on it.
constexpr int kFallTag = 11001;

// Builds a new action on each call, as the icon and the gesture node each need their own.
engine::IntervalAction* fallAway(engine::Vec2 offset) {
    return engine::Spawn::create({engine::MoveBy::create(0.5f, offset), engine::FadeOut::create(0.5f)});
}

} // namespace

bool ItemTiepian::init() {
    if (!ItemBase::init()) {
        return false;
    }
    listenHitEnd();
    if (m_animationNode) {
        m_animationNode->setScale(kGestureScale);
    }
    return true;
}

bool ItemTiepian::onTriggerMonster() {
    // A target whose visual flag is set already carries a patch, so it takes neither a hit nor a
    // start of use.
    if (m_currentMonster && m_currentMonster->getMonsterVisual()) {
        return false;
    }
    hit();
    startUse();
    return false;
}

void ItemTiepian::TouchEnd() {
    // A target counts once its state has left 0. With no targets the test holds as well and the
    // tool is done.
    if (std::all_of(m_monsters.begin(), m_monsters.end(),
                    [](const MonsterBase* target) { return target->getMonsterState() != 0; })) {
        setUse(ITEM_USE_DONE);
    }
    onItemRelease();
    m_showImage = true;
    // After a trigger or a hit the patch has been laid, so nothing is left to fall. m_state is
    // cleared only below because this choice still needs it.
    if (m_state == TOOL_TRIGGERED || m_state == TOOL_HIT) {
        ItemShowImg();
    } else {
        ShowDisappearAni(kFallAway, [this] { ItemShowImg(); });
    }
    m_state = TOOL_IDLE;
}

void ItemTiepian::ShowDisappearAni(engine::Vec2 offset, std::function<void()> then) {
    playItemSound(ITEM_SOUND_DISAPPEAR);
    m_icon->stopAllActions();
    // Touches stay off through the fall; ItemShowImg turns them on again.
    m_icon->setTouchEnabled(false);
    m_icon->runAction(engine::Sequence::create({fallAway(offset), engine::CallFunc::create(std::move(then))}));
    if (m_animationNode) {
        engine::Action* fall = fallAway(offset);
        fall->setTag(kFallTag);
        m_animationNode->runAction(fall);
    }
}

void ItemTiepian::ItemShowImg() {
    if (!m_showImage) {
        return;
    }
    // A new patch grows in the tool bar where the old one was taken from.
    m_icon->setTouchEnabled(true);
    // Stopping must come before the growth starts, or it would end the new ScaleTo too. It also
    // ends a fall still in progress, which would otherwise keep moving and fading the icon.
    m_icon->stopAllActions();
    m_icon->setPosition(m_homePosition);
    m_icon->setOpacity(255);
    m_icon->setScale(0.0f);
    m_icon->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    m_iconBase->setVisible(false);
    if (m_animationNode) {
        // Removes only the tagged fall, then undoes the offset and the fade it left behind, so the
        // next gesture starts opaque and at home.
        m_animationNode->stopActionByTag(kFallTag);
        m_animationNode->setOpacity(255);
        m_animationNode->setPosition(m_homePosition);
        m_animationNode->setVisible(false);
    }
}

void ItemTiepian::RefreshItemAndMonsterImage(int subMenuId) {
    ItemSubMenu* entry = EntityMgr::instance()->createPlayer()->m_itemSubMenuList.getItemSubMenuByID(subMenuId);
    if (!entry) {
        return;
    }
    m_icon->loadTexture(entry->m_icon);
    // The choice reaches the icon, the targets without a board and the gesture's own picture, so
    // all three match.
    for (MonsterBase* target : m_monsters) {
        if (!target->hasGraphicsBoard()) {
            target->ChangeMonsterImage(subMenuId);
        }
    }
    if (auto* picture = engine::ui::findNode<engine::ui::ImageView>(m_animationNode.get(), "Image_1")) {
        picture->loadTexture(entry->m_image);
    }
}
