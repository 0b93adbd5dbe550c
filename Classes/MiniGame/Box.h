#pragma once

#include "engine/anim/ArmatureNode.h"
#include "engine/core/Geometry.h"

#include <string>

enum BOXSTATE { BOX_STATE_CAT, BOX_STATE_EMPTY };

// A box of find the cat: an armature of "FindCatAni" that knows whether the cat is inside and which slot
// it stands on. It owns no sound: the boxes of a round go without cutting the meow or the coins.
class Box : public engine::ArmatureNode {
public:
    // The armature's movements.
    static constexpr int MOVEMENT_REST_CAT = 0;
    static constexpr int MOVEMENT_REST_EMPTY = 1;
    static constexpr int MOVEMENT_OPEN_CAT = 4;
    static constexpr int MOVEMENT_OPEN_EMPTY = 5;
    static constexpr int MOVEMENT_OPEN_WRONG = 6;

    // Null (logged) when no loaded armature file holds `name`.
    [[nodiscard]] static Box* create(const std::string& name, BOXSTATE state);

    [[nodiscard]] BOXSTATE getState() const { return m_state; }
    void setState(BOXSTATE state) { m_state = state; }
    [[nodiscard]] int getTarget() const { return m_target; }
    void setTarget(int target) { m_target = target; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    // The box's own picture around its position, in its parent's space.
    [[nodiscard]] engine::Rect getCollisionRect() const;

    explicit Box(std::shared_ptr<const engine::SkeletonData> data) : ArmatureNode(std::move(data)) {}

private:
    BOXSTATE m_state = BOX_STATE_EMPTY;
    int m_target = 0;
    bool m_selected = false;
};
