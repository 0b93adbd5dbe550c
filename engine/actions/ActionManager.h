#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefCounted.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Runs the actions of every node, one step per frame, in order of the targets' first action. Retains the
// actions, and each target while its actions step, so an action may remove or destroy its own node. An
// action added while the manager steps first advances on the next frame. Main thread only.
class ActionManager {
public:
    // paused applies when the target has no actions yet; otherwise the target keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    [[nodiscard]] Action* getActionByTag(int tag, Node* target) const;
    [[nodiscard]] std::size_t getActionCount(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Entry {
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };

    void erase(Node* target);
    void stopAndRemove(Entry& entry, std::size_t index);

    std::unordered_map<const Node*, Entry> m_entries;
    std::vector<Node*> m_order;
};

} // namespace engine
