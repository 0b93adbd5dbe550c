#include "engine/actions/RepeatForever.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// A round shorter than a frame restarts several times per step; this bounds the work after a long stall.
constexpr int MaxRoundsPerStep = 100;

} // namespace

RepeatForever* RepeatForever::create(IntervalAction* action) {
    if (!action) {
        log("ACTIONS: repeat forever not created: null action");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>(action);
}

RepeatForever* RepeatForever::clone() const {
    return create(m_action->clone());
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    m_action->start(target);
}

void RepeatForever::stop() {
    if (m_action->getTarget()) {
        m_action->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    m_action->step(dt);
    for (int rounds = 0; getTarget() && m_action->isDone() && rounds < MaxRoundsPerStep; ++rounds) {
        // The overshoot (possibly a hair below zero) starts the next round, so rounds never drift.
        double leftover = m_action->getElapsed() - m_action->getDuration();
        m_action->stop();
        m_action->start(getTarget());
        if (m_action->getDuration() <= 0.0f) {
            break;
        }
        m_action->step(static_cast<float>(leftover));
    }
}

} // namespace engine
