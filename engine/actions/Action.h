#pragma once

#include "engine/core/RefCounted.h"

namespace engine {

class Node;

// Something a node does over time, run by the action manager (Node::runAction). The manager calls start when
// the action begins on its target, step once per frame with the frame's dt in seconds until isDone, then
// stop. Factories return autoreleased actions; clone() gives a fresh, unstarted copy.
class Action : public RefCounted {
public:
    static constexpr int InvalidTag = -1;

    [[nodiscard]] virtual Action* clone() const = 0;
    virtual void start(Node* target);
    // Ends the action early or after its last step; the target is forgotten.
    virtual void stop();
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;

    // The node the action runs on; null before start and after stop.
    [[nodiscard]] Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }

protected:
    Action() = default;

private:
    Node* m_target = nullptr;
    int m_tag = InvalidTag;
};

} // namespace engine
