#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the target by an offset in design points over the duration, starting from where it is at start.
class MoveBy : public IntervalAction {
public:
    [[nodiscard]] static MoveBy* create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta);

    [[nodiscard]] MoveBy* clone() const override;
    void start(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 m_start;
    Vec2 m_delta;
};

} // namespace engine
