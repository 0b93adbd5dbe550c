/*
 * Keeps the link between an action and its target: set at start, cleared at stop, and read
 * elsewhere as the sign that the action is running.
 */
#include "engine/actions/Action.h"

#include <cassert>

namespace engine {

void Action::start(Node* target) {
    assert(target && "an action needs a target");
    assert(!m_target && "the action is already running");
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

} // namespace engine
