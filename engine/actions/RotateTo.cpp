/*
 * Turns to a fixed angle by giving RotateBy the shortest signed delta at each start.
 */
#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : RotateBy(duration, 0.0f), m_end(degrees) {}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), m_end);
}

void RotateTo::start(Node* target) {
    RotateBy::start(target);
    // From 350 to 10 the difference is -340, whose remainder is 20.
    m_delta = std::remainder(m_end - m_start, 360.0f);
}

void RotateTo::update(float progress) {
    if (progress == 1.0f) {
        // The sum would end on 370 in that case, not on 10.
        getTarget()->setRotation(m_end);
    } else {
        RotateBy::update(progress);
    }
}

} // namespace engine
