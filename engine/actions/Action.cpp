#include "engine/actions/Action.h"

#include <cassert>

namespace engine {

void Action::start(Node* target) {
    assert(target && "an action needs a target");
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

} // namespace engine
