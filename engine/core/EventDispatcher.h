#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/KeyListener.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class CustomEventListener;
class EventListener;
class Node;

// Delivers touches, keys and custom events to listeners. Order: fixed-priority listeners (lower first), then
// node listeners by the drawing order of their nodes, front-most first. A node listener gets nothing while
// its node is not running or it or an ancestor is invisible. Listeners registered during a dispatch take
// part from the next event on; removing one during a dispatch is safe. Retains its listeners. Main thread.
class EventDispatcher {
public:
    void addListenerForNode(EventListener* listener, Node* node);
    void addListenerWithPriority(EventListener* listener, int fixedPriority);
    void removeListener(EventListener* listener);
    // Called when a node is cleaned up or destroyed.
    void removeListenersForNode(Node* node, bool recursive = false);
    void removeAllListeners();
    // Switches every listener of the node (and of its subtree when recursive) on or off.
    void setListenersEnabled(Node* node, bool enabled, bool recursive = false);
    [[nodiscard]] std::size_t getListenerCount() const { return m_listeners.size(); }

    // Touch input in design points; the stage feeds these from its input queue.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    void dispatchKey(KeyCode key, KeyPhase phase);
    void dispatchCustomEvent(const std::string& eventName, RefCounted* object = nullptr);
    // Forgets touches in progress without telling anyone (tests, stage reset).
    void clearTouches() { m_touches.clear(); }

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };

    void add(EventListener* listener, Node* node, int fixedPriority);
    [[nodiscard]] bool canReceive(const EventListener& listener) const;
    // Registered listeners of type T in dispatch order, retained for the length of one dispatch.
    template <class T> [[nodiscard]] std::vector<RefPtr<T>> listenersInOrder() const;

    std::vector<RefPtr<EventListener>> m_listeners;
    std::map<int, ActiveTouch> m_touches;
    unsigned m_registrations = 0;
};

} // namespace engine
