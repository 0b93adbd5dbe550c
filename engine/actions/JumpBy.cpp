#include "engine/actions/JumpBy.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : IntervalAction(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), m_delta, m_height, m_jumps);
}

void JumpBy::start(Node* target) {
    IntervalAction::start(target);
    m_start = target->getPosition();
}

void JumpBy::update(float progress) {
    // Each hop is a parabola over its share of the time: 0 at both ends, `height` in the middle.
    float hop = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
    float lift = progress >= 1.0f ? 0.0f : 4.0f * m_height * hop * (1.0f - hop);
    getTarget()->setPosition(m_start + m_delta * progress + Vec2{0.0f, lift});
}

} // namespace engine
