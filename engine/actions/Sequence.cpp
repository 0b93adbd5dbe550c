/*
 * Plays child actions back to back by turning the overall progress into a time and comparing it
 * with m_ends, the running sum of the durations. Only the child at m_current runs: update()
 * finishes, stops and steps past those whose end has come, then gives the one it lands on its own
 * share of progress. Children keep state between calls, so clone() copies each of them.
 */
#include "engine/actions/Sequence.h"

#include "engine/core/Log.h"

#include <numeric>

namespace engine {

namespace {

float totalDuration(const std::vector<RefPtr<IntervalAction>>& actions) {
    return std::accumulate(actions.begin(), actions.end(), 0.0f,
                           [](float sum, const RefPtr<IntervalAction>& a) { return sum + a->getDuration(); });
}

} // namespace

Sequence* Sequence::create(const std::vector<IntervalAction*>& actions) {
    std::vector<RefPtr<IntervalAction>> kept;
    for (IntervalAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        } else {
            log("ACTIONS: sequence step skipped (step %zu): null action", kept.size());
        }
    }
    return createAutoreleased<Sequence>(std::move(kept));
}

// The duration is summed before the list is moved, because the base is initialized before
// m_actions.
Sequence::Sequence(std::vector<RefPtr<IntervalAction>> actions)
    : IntervalAction(totalDuration(actions)), m_actions(std::move(actions)) {
    double end = 0.0;
    for (const RefPtr<IntervalAction>& action : m_actions) {
        end += action->getDuration();
        m_ends.push_back(end);
    }
}

Sequence* Sequence::clone() const {
    std::vector<RefPtr<IntervalAction>> copies;
    for (const RefPtr<IntervalAction>& action : m_actions) {
        copies.emplace_back(action->clone());
    }
    return createAutoreleased<Sequence>(std::move(copies));
}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Children before m_current were stopped by update(), and later ones have not started in this
    // run.
    if (m_current < m_actions.size() && m_currentStarted && m_actions[m_current]->getTarget()) {
        m_actions[m_current]->stop();
    }
    IntervalAction::stop();
}

void Sequence::update(float progress) {
    double time = progress * static_cast<double>(getDuration());
    while (m_current < m_actions.size()) {
        IntervalAction& action = *m_actions[m_current];
        if (!m_currentStarted) {
            // Started only when its turn comes, so the child reads the state that earlier ones
            // left on the target.
            action.start(getTarget());
            m_currentStarted = true;
        }
        double end = m_ends[m_current];
        bool last = m_current + 1 == m_actions.size();
        if (!last && time >= end - TimeEpsilon) {
            // The child must reach its end state before it is stopped. One long frame can finish
            // several children in this loop.
            action.update(1.0f);
            // Game code in the step may have stopped this sequence (a call that stops all actions).
            if (!getTarget()) {
                return;
            }
            action.stop();
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        // The last step is left to stop(), so that an easing that overshoots the end can carry it past 1.
        double begin = end - action.getDuration();
        bool atEnd = std::abs(time - end) < TimeEpsilon;
        // With children of 0.5 s and 1 s at time 0.8, the second has run 0.3 s and gets progress
        // 0.3. A zero-length last child gets 1, which also avoids a division by zero.
        action.update(
            action.getDuration() <= 0.0f || atEnd ? 1.0f : static_cast<float>((time - begin) / action.getDuration()));
        return;
    }
}

} // namespace engine
