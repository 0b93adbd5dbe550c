#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the target by an offset in hops: each of the jumps rises `height` points above the straight path
// and comes back down to it.
class JumpBy : public IntervalAction {
public:
    [[nodiscard]] static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps);

    [[nodiscard]] JumpBy* clone() const override;
    void start(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 m_start;
    Vec2 m_delta;
    float m_height;
    int m_jumps;
};

} // namespace engine
