/*
 * Turns a fixed end position into the offset that MoveBy applies, anew at each start.
 */
#include "engine/actions/MoveTo.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return createAutoreleased<MoveTo>(duration, position);
}

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2{}), m_end(position) {}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), m_end);
}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    // Must follow MoveBy::start, which sets m_start.
    m_delta = m_end - m_start;
}

} // namespace engine
