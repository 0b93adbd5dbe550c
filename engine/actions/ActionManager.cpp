/*
 * Keeps a list of running actions for each target and steps them once per frame. A map finds a
 * target's entry and a separate vector keeps the order in which targets came in; both must hold
 * the same targets. Starting, stepping or stopping an action can run game code that calls back
 * into the manager, so update works on a copy of the lists and checks the live state before each
 * step. An action whose target is null counts as stopped.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ACTIONS: action not added (%s): null %s", target ? target->getName().c_str() : "",
            action ? "target" : "action");
        return;
    }
    auto [it, isNew] = m_entries.try_emplace(target);
    if (isNew) {
        it->second.paused = paused;
        m_order.push_back(target);
    }
    // Listed before it starts, so that code run by start can already find the action by its tag.
    it->second.actions.emplace_back(action);
    action->start(target);
}

void ActionManager::stopAndRemove(Entry& entry, std::size_t index) {
    // The local reference keeps the action alive once the list lets go of it. It leaves the list
    // before stop runs, so code called from stop no longer finds it there.
    RefPtr<Action> action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (action->getTarget()) {
        action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) {
        return;
    }
    Node* target = action->getTarget();
    auto it = m_entries.find(target);
    if (it == m_entries.end()) {
        return;
    }
    auto& actions = it->second.actions;
    auto found = std::find(actions.begin(), actions.end(), action);
    if (found != actions.end()) {
        stopAndRemove(it->second, static_cast<std::size_t>(found - actions.begin()));
    }
    if (it->second.actions.empty()) {
        // The paused state goes with the empty entry; the next action added to this target sets it
        // anew.
        erase(target);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) {
        return;
    }
    // Stopping can run game code that adds actions again; take the list out first.
    std::vector<RefPtr<Action>> actions;
    actions.swap(it->second.actions);
    // With the entry gone, an action added from a stop below gets a new entry and keeps running.
    erase(target);
    for (const RefPtr<Action>& action : actions) {
        if (action->getTarget()) {
            action->stop();
        }
    }
}

void ActionManager::removeAllActions() {
    // A copy, because each removal takes its target out of m_order. Targets that first get actions
    // during the loop are not in the copy and stay.
    std::vector<Node*> targets = m_order;
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

// When several actions share a tag, the one added first is found, so removeActionByTag removes one
// action per call.
Action* ActionManager::getActionByTag(int tag, Node* target) const {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) {
        return nullptr;
    }
    for (const RefPtr<Action>& action : it->second.actions) {
        if (action->getTag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getActionCount(Node* target) const {
    auto it = m_entries.find(target);
    return it == m_entries.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = m_entries.find(target);
    if (it != m_entries.end()) {
        it->second.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    auto it = m_entries.find(target);
    if (it != m_entries.end()) {
        it->second.paused = false;
    }
}

bool ActionManager::isTargetPaused(Node* target) const {
    auto it = m_entries.find(target);
    return it != m_entries.end() && it->second.paused;
}

void ActionManager::erase(Node* target) {
    m_entries.erase(target);
    // The target must be listed: erasing the end iterator is undefined. Callers make sure of it by
    // finding the map entry first.
    m_order.erase(std::find(m_order.begin(), m_order.end(), target));
}

void ActionManager::update(float dt) {
    // The frame works on what was running when it began; the references keep targets and actions alive
    // while game code inside an action removes or replaces them.
    struct Work {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
    };
    std::vector<Work> work;
    work.reserve(m_order.size());
    for (Node* target : m_order) {
        // Each listed target has an entry, so the lookup does not create one.
        work.push_back({target, m_entries[target].actions});
    }
    for (Work& item : work) {
        Node* target = item.target.get();
        for (RefPtr<Action>& action : item.actions) {
            // Looked up again for every action, since the step before may have removed the entry
            // or paused the target. Either one ends this target's turn for the frame; the other
            // targets go on.
            auto it = m_entries.find(target);
            if (it == m_entries.end() || it->second.paused) {
                break;
            }
            // If the first of three actions removes the second, the second is still in this copy
            // but has no target, so it is passed over and the third steps.
            if (action->getTarget() != target) {
                continue; // stopped or removed earlier in this frame
            }
            action->step(dt);
            // The step itself may have stopped the action or moved it to another node; then it is
            // no longer this target's to remove.
            if (action->isDone() && action->getTarget() == target) {
                removeAction(action.get());
            }
        }
    }
}

} // namespace engine
