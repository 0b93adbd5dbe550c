#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Spins the target about its vertical axis from an angle by an angle, in degrees (Node::setSpinAngle: drawn
// as a horizontal scale of cos(angle), without perspective). 720 degrees are two full turns.
class Spin : public IntervalAction {
public:
    [[nodiscard]] static Spin* create(float duration, float fromDegrees, float deltaDegrees);
    Spin(float duration, float fromDegrees, float deltaDegrees);

    [[nodiscard]] Spin* clone() const override;
    void update(float progress) override;

private:
    float m_from;
    float m_delta;
};

} // namespace engine
