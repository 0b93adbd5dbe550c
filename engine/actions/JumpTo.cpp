/*
 * Reuses the hops of JumpBy to reach a fixed position, turning it into an offset at each start.
 */
#include "engine/actions/JumpTo.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : JumpBy(duration, Vec2{}, height, jumps), m_end(position) {}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), m_end, m_height, m_jumps);
}

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    // Needs the m_start that JumpBy::start has just read.
    m_delta = m_end - m_start;
}

} // namespace engine
