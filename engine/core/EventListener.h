#pragma once

#include "engine/core/RefCounted.h"

namespace engine {

class Node;

// Base of the listeners the event dispatcher delivers to. A listener is placed either by the drawing order of
// its node (front-most first) or by a fixed priority (lower first, before all node listeners). The dispatcher
// retains registered listeners; a disabled listener gets nothing until enabled again.
class EventListener : public RefCounted {
public:
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isRegistered() const { return m_registered; }
    // The node that places the listener, or null for a fixed-priority listener.
    [[nodiscard]] Node* getNode() const { return m_node; }
    [[nodiscard]] int getFixedPriority() const { return m_fixedPriority; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;

    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    unsigned m_registration = 0;
    bool m_enabled = true;
    bool m_registered = false;
};

} // namespace engine
