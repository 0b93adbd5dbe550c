#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Turns the target by an angle in degrees (positive = clockwise) over the duration.
class RotateBy : public IntervalAction {
public:
    [[nodiscard]] static RotateBy* create(float duration, float deltaDegrees);
    RotateBy(float duration, float deltaDegrees);

    [[nodiscard]] RotateBy* clone() const override;
    void start(Node* target) override;
    void update(float progress) override;

protected:
    float m_start = 0.0f;
    float m_delta;
};

} // namespace engine
