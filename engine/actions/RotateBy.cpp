/*
 * Turns the target by a fixed angle, counted from the rotation read at start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

RotateBy::RotateBy(float duration, float deltaDegrees) : IntervalAction(duration), m_delta(deltaDegrees) {}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), m_delta);
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    // The sum is not wrapped here: from 30 with a delta of 720 it ends at 750.
    getTarget()->setRotation(m_start + m_delta * progress);
}

} // namespace engine
