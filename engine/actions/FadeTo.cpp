/*
 * Moves a node's opacity in a straight line from its value at start to a fixed end value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), m_end(opacity) {}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), static_cast<uint8_t>(m_end));
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    // Read at start, not at creation, so earlier changes to the node count.
    m_start = target->getOpacity();
}

void FadeTo::update(float progress) {
    // An easing can overshoot, and the cast to 8 bits needs a value in range. From 0 to 255, half
    // way is 127.5, rounded to 128.
    float opacity = std::clamp(m_start + (m_end - m_start) * progress, 0.0f, 255.0f);
    getTarget()->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
}

} // namespace engine
