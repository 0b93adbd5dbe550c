/*
 * Moves the x and y scale linearly from the values read at start to fixed end values.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : IntervalAction(duration), m_endX(scaleX), m_endY(scaleY) {}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), m_endX, m_endY);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    // Progress is not clamped, so an overshooting easing passes the end value: from 1 to 2,
    // progress 1.1 gives 2.1.
    getTarget()->setScale(m_startX + (m_endX - m_startX) * progress, m_startY + (m_endY - m_startY) * progress);
}

} // namespace engine
