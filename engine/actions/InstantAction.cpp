#include "engine/actions/InstantAction.h"

namespace engine {

void InstantAction::start(Node* target) {
    IntervalAction::start(target);
    m_executed = false;
}

void InstantAction::update(float) {
    // Composites may update an instant action more than once (spawn, easing); it acts only once per start.
    if (!m_executed) {
        m_executed = true;
        execute();
    }
}

} // namespace engine
