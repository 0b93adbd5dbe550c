#include "engine/actions/IntervalAction.h"

#include <algorithm>

namespace engine {

IntervalAction::IntervalAction(float duration) : m_duration(std::max(duration, 0.0f)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0.0;
}

void IntervalAction::step(float dt) {
    m_elapsed += dt;
    // Ending within the tolerance keeps float steps from stretching an action by one frame.
    float progress = isDone() ? 1.0f : static_cast<float>(std::max(0.0, m_elapsed / m_duration));
    update(progress);
}

bool IntervalAction::isDone() const {
    return m_elapsed >= m_duration - TimeEpsilon;
}

} // namespace engine
