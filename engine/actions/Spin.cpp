/*
 * Drives the target's spin angle from a given start angle, so unlike RotateBy it reads nothing
 * from the target and needs no start() of its own.
 */
#include "engine/actions/Spin.h"

#include "engine/scene/Node.h"

namespace engine {

Spin* Spin::create(float duration, float fromDegrees, float deltaDegrees) {
    return createAutoreleased<Spin>(duration, fromDegrees, deltaDegrees);
}

Spin::Spin(float duration, float fromDegrees, float deltaDegrees)
    : IntervalAction(duration), m_from(fromDegrees), m_delta(deltaDegrees) {}

Spin* Spin::clone() const {
    return create(getDuration(), m_from, m_delta);
}

void Spin::update(float progress) {
    getTarget()->setSpinAngle(m_from + m_delta * progress);
}

} // namespace engine
