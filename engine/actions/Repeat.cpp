/*
 * Plays one inner action several times by mapping the overall progress to a round and a time
 * within it. The same inner object is stopped and started again for each round, and m_round counts
 * the finished ones.
 */
#include "engine/actions/Repeat.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

Repeat* Repeat::create(IntervalAction* action, unsigned times) {
    if (!action) {
        log("ACTIONS: repeat not created (%u times): null action", times);
        return nullptr;
    }
    return createAutoreleased<Repeat>(action, times);
}

Repeat::Repeat(IntervalAction* action, unsigned times)
    : IntervalAction(action->getDuration() * static_cast<float>(times)), m_action(action), m_times(times) {}

Repeat* Repeat::clone() const {
    return create(m_action->clone(), m_times);
}

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    m_round = 0;
    if (m_times > 0) {
        m_action->start(target);
    }
}

void Repeat::stop() {
    if (m_action->getTarget()) {
        m_action->stop();
    }
    IntervalAction::stop();
}

void Repeat::update(float progress) {
    if (m_times == 0) {
        return;
    }
    double time = progress * static_cast<double>(getDuration());
    double round = m_action->getDuration();
    // Finished rounds restart at once; an instant action runs all its rounds on the first update.
    while (m_round + 1 < m_times && (round <= 0.0 || time >= (m_round + 1) * round - TimeEpsilon)) {
        // Closes the round on its end state. With 3 rounds of 0.5 s at time 1.2, two rounds close
        // here and the third gets 0.2 s, progress 0.4.
        m_action->update(1.0f);
        if (!getTarget()) {
            return;
        }
        m_action->stop();
        ++m_round;
        m_action->start(getTarget());
    }
    double local = time - m_round * round;
    // Only times near the end snap to 1; past it, the last round still follows an easing's
    // overshoot.
    bool atEnd = std::abs(local - round) < TimeEpsilon;
    m_action->update(round <= 0.0 || atEnd ? 1.0f : static_cast<float>(local / round));
}

} // namespace engine
