/*
 * Runs child actions side by side on one target. They start together, and each update turns the
 * shared time into a progress for each child from its own duration. A child that ends early keeps
 * getting progress 1 and is stopped only with the spawn.
 */
#include "engine/actions/Spawn.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

float longestDuration(const std::vector<RefPtr<IntervalAction>>& actions) {
    float longest = 0.0f;
    for (const RefPtr<IntervalAction>& action : actions) {
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

} // namespace

Spawn* Spawn::create(const std::vector<IntervalAction*>& actions) {
    std::vector<RefPtr<IntervalAction>> kept;
    for (IntervalAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        } else {
            log("ACTIONS: spawn part skipped (part %zu): null action", kept.size());
        }
    }
    return createAutoreleased<Spawn>(std::move(kept));
}

// The longest duration is read before the list is moved, because the base is initialized first.
Spawn::Spawn(std::vector<RefPtr<IntervalAction>> actions)
    : IntervalAction(longestDuration(actions)), m_actions(std::move(actions)) {}

Spawn* Spawn::clone() const {
    std::vector<RefPtr<IntervalAction>> copies;
    for (const RefPtr<IntervalAction>& action : m_actions) {
        copies.emplace_back(action->clone());
    }
    return createAutoreleased<Spawn>(std::move(copies));
}

void Spawn::start(Node* target) {
    IntervalAction::start(target);
    for (const RefPtr<IntervalAction>& action : m_actions) {
        action->start(target);
    }
}

void Spawn::stop() {
    for (const RefPtr<IntervalAction>& action : m_actions) {
        if (action->getTarget()) {
            action->stop();
        }
    }
    IntervalAction::stop();
}

void Spawn::update(float progress) {
    double time = progress * static_cast<double>(getDuration());
    for (const RefPtr<IntervalAction>& action : m_actions) {
        float duration = action->getDuration();
        // In a spawn longer than zero, a zero-length child keeps this 1 and so acts on the first
        // update.
        float part = 1.0f;
        if (duration >= getDuration()) {
            part = progress; // the longest part follows an easing beyond [0, 1]
        } else if (duration > 0.0f) {
            // In a 2 s spawn at progress 0.25, a 1 s child has run 0.5 s and gets 0.5; from 1 s on
            // it gets 1.
            part = time >= duration - TimeEpsilon ? 1.0f : static_cast<float>(time / duration);
        }
        action->update(part);
        if (!getTarget()) {
            return; // stopped by game code inside a part
        }
    }
}

} // namespace engine
