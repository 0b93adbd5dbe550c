/*
 * Shifts the target by a fixed offset, measured from the position it has at start.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

MoveBy::MoveBy(float duration, Vec2 delta) : IntervalAction(duration), m_delta(delta) {}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), m_delta);
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    m_start = target->getPosition();
}

void MoveBy::update(float progress) {
    // Computed from m_start, not added frame by frame, so a position set meanwhile is overwritten.
    getTarget()->setPosition(m_start + m_delta * progress);
}

} // namespace engine
