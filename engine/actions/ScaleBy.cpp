/*
 * Scales relative to the size found at start, by working out end values for ScaleTo to interpolate
 * toward.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ScaleTo(duration, 1.0f, 1.0f), m_factorX(factorX), m_factorY(factorY) {}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), m_factorX, m_factorY);
}

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    // Worked out anew at each start, so repeats compound: factor 2 takes 1 to 2, then to 4.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

} // namespace engine
