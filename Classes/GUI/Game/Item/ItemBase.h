#pragma once

#include "GUI/Form/BaseControl.h"
#include "GUI/Game/Item/EGameItemType.h"

#include "Entity/Item.h"

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

#include <functional>
#include <vector>

class MonsterBase;

namespace engine::ui {
class ImageView;
class Timeline;
} // namespace engine::ui

// A tool of a room, built from its Item record over two pictures of the room's tool bar: the icon, which the
// player drags, and the base under it. The room form feeds it the icon's touches; the tool follows the
// finger, finds the targets under it, plays its gesture and hands each finished gesture to the target as a
// hit, paints on the targets that carry a board, and flies home when let go. Its use state lives in the
// player (EItemUseType). The targets are linked both ways and forget each other when either goes. The
// node itself draws nothing; the room form holds it. Times in seconds, positions in design points.
class ItemBase : public BaseControl {
public:
    enum EItemState { TOOL_IDLE = 0, TOOL_DRAGGING = 1, TOOL_TRIGGERED = 2, TOOL_HIT = 3 };

    // The two pictures stay in the caller's tool bar; the tool keeps them alive as long as it lives. A tool
    // whose icon stands alone (the dress-up carousel) has no base.
    ItemBase(EGameItemType type, engine::ui::ImageView* icon, engine::ui::ImageView* iconBase);

    // False when the tool type has no record.
    bool init() override;

    virtual void TouchBegin();
    virtual void TouchMove();
    virtual void TouchEnd();
    virtual void TargetBegin() {}
    virtual void TargetMove() {}
    virtual void TargetEnd() {}
    virtual void onItemTouch();
    virtual void onItemTrigger();
    virtual void onItemHit();
    virtual void onItemRelease();
    // What a tool over a live target does; true lets the tool keep following the finger.
    [[nodiscard]] virtual bool onTriggerMonster();
    virtual void propUserEnd() {}
    virtual void setUserComplete() {}
    // The target's last hit has landed: it leaves the customer, the player's list and this tool.
    virtual void removeHitMonster(MonsterBase* target);
    virtual void ItemShowImg();
    virtual void ItemShowAni();
    virtual void RefreshItemAndMonsterImage(int subMenuId);
    // Flies the icon (and the gesture) to position in 0.5, then `then`.
    virtual void TurnPos(engine::Vec2 position, std::function<void()> then);
    // The end of the gesture: a triggered tool hits its current target.
    virtual void AnimationMovementEventListener();
    virtual void initMonsterImage(bool /*flag*/) {}

    // The position clamped to the record's "MoveRange"; with an empty range unchanged. In the icon's parent.
    [[nodiscard]] engine::Vec2 CheckItemMoveRange(engine::Vec2 position) const;
    // Looks for a live target under the tool; whether the tool may follow the finger.
    [[nodiscard]] bool CheckTrigger();

    void TouchDrawBegin();
    void TouchDrawMove();
    void TouchDrawEnd();

    void playItemSound(EItemSoundType type);
    void stopItemSound();
    void setOrder(int delta);
    void addMonsterWidget(MonsterBase* target);
    // A target that goes (MonsterBase's destructor): no pointer to it stays here.
    void forgetMonster(MonsterBase* target);

    [[nodiscard]] EGameItemType getItemType() const { return m_type; }
    [[nodiscard]] Item* getItem() const { return m_item; }
    [[nodiscard]] EItemState getState() const { return m_state; }
    [[nodiscard]] engine::ui::ImageView* getIcon() const { return m_icon.get(); }
    [[nodiscard]] engine::ui::ImageView* getIconBase() const { return m_iconBase.get(); }
    [[nodiscard]] engine::Node* getAnimationNode() const { return m_animationNode.get(); }
    [[nodiscard]] engine::Vec2 getHomePosition() const { return m_homePosition; }
    [[nodiscard]] const std::vector<MonsterBase*>& getMonsters() const { return m_monsters; }
    [[nodiscard]] MonsterBase* getCurrentMonster() const { return m_currentMonster; }

protected:
    // Unlinks the targets: their pending calls into this tool stop.
    ~ItemBase() override;

    // The tip of a paint tool under a finger at a world point.
    [[nodiscard]] engine::Vec2 tipPoint(engine::Vec2 finger) const;
    [[nodiscard]] bool isPaintTool() const;
    // The hit of the general kinds: triggered, and the gesture plays.
    void hit();
    // Every kind but the choice tools hears the end of its hit gesture (AnimationMovementEventListener).
    void listenHitEnd();
    // Let go without painting: the gesture of release, the flight home and the icon back at its end.
    void goHome();
    // This tool type's use state in the player.
    [[nodiscard]] int getUse() const;
    void setUse(EItemUseType use);
    // From not used to started; a later state stays.
    void startUse();

    engine::Vec2 m_homePosition;
    engine::Vec2 m_touchPoint;
    engine::RefPtr<engine::ui::Timeline> m_timeline;
    engine::RefPtr<engine::Node> m_animationNode;
    engine::RefPtr<engine::ui::ImageView> m_icon;
    engine::RefPtr<engine::ui::ImageView> m_iconBase;
    EGameItemType m_type;
    Item* m_item = nullptr;
    std::vector<MonsterBase*> m_monsters;
    MonsterBase* m_currentMonster = nullptr;
    EItemState m_state = TOOL_IDLE;
    bool m_showImage = false;
    bool m_paintSound = false;
    engine::RefPtr<engine::ui::ImageView> m_iconClone;
};
