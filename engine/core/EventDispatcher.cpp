/*
 * Keeps one retained list of listeners and turns it into a fresh, ordered snapshot for every
 * touch, key or custom event. Each listener in a snapshot is checked again with canReceive() right
 * before its callback, because an earlier callback may have removed, disabled or hidden it.
 * Touches also carry state from call to call: Began collects the listeners that claim the touch
 * under its id, and the later phases go to those claimers alone.
 */
#include "engine/core/EventDispatcher.h"

#include "engine/core/CustomEventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {

namespace {

// Numbers the visible nodes of a tree in the order visit() draws them; later numbers are in front.
void numberInDrawingOrder(const Node& node, std::unordered_map<const Node*, unsigned>& numbers, unsigned& next) {
    if (!node.isVisible()) {
        return;
    }
    // The split relies on the children being sorted by local z-order, since the first loop stops
    // at the first child of 0 or more. With leaf children at -1, 0 and 2 the numbers are 0 for the
    // first child, 1 for the node itself, then 2 and 3.
    const std::vector<Node*>& children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(*children[i], numbers, next);
    }
    numbers[&node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(*children[i], numbers, next);
    }
}

// Climbs to the root because a node keeps its own visible flag when only an ancestor is hidden.
bool isShownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

void EventDispatcher::addListenerForNode(EventListener* listener, Node* node) {
    if (!node) {
        log("EVENTS: listener not added: null node");
        return;
    }
    // The priority is a filler: listeners with a node are sorted by drawing order and their
    // priority is not read.
    add(listener, node, 0);
}

void EventDispatcher::addListenerWithPriority(EventListener* listener, int fixedPriority) {
    add(listener, nullptr, fixedPriority);
}

void EventDispatcher::add(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        log("EVENTS: listener not added: null listener");
        return;
    }
    // A listener has room for one node, one priority and one flag, so it must be removed before it
    // is added again.
    assert(!listener->m_registered && "the listener is already registered");
    listener->m_node = node;
    listener->m_fixedPriority = fixedPriority;
    listener->m_registration = ++m_registrations;
    listener->m_registered = true;
    // Appending keeps the list in registration order, which the stable sorts later use to break
    // ties.
    m_listeners.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) {
        return;
    }
    // A dispatch in progress may still hold the listener; the flag keeps it from being called again.
    listener->m_registered = false;
    listener->m_node = nullptr;
    // The erase comes last because it may drop the final reference and destroy the listener.
    m_listeners.erase(it);
}

// Collects the matches first, since removeListener() erases from m_listeners and would invalidate
// the loop over it. The node must not be null: fixed-priority listeners have a null m_node and
// would match.
void EventDispatcher::removeListenersForNode(Node* node, bool recursive) {
    std::vector<EventListener*> doomed;
    for (const RefPtr<EventListener>& listener : m_listeners) {
        if (listener->m_node == node) {
            doomed.push_back(listener.get());
        }
    }
    for (EventListener* listener : doomed) {
        removeListener(listener);
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeListenersForNode(child, true);
        }
    }
}

void EventDispatcher::removeAllListeners() {
    for (const RefPtr<EventListener>& listener : m_listeners) {
        // Snapshots held by a dispatch in progress outlive the clear; the lowered flag makes
        // canReceive() reject their remaining entries.
        listener->m_registered = false;
        listener->m_node = nullptr;
    }
    m_listeners.clear();
    m_touches.clear();
}

// Changes only listeners registered at this moment; one added to the node later keeps its own
// flag.
void EventDispatcher::setListenersEnabled(Node* node, bool enabled, bool recursive) {
    for (const RefPtr<EventListener>& listener : m_listeners) {
        if (listener->m_node == node) {
            listener->m_enabled = enabled;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            setListenersEnabled(child, enabled, true);
        }
    }
}

bool EventDispatcher::canReceive(const EventListener& listener) const {
    if (!listener.m_registered || !listener.m_enabled) {
        return false;
    }
    const Node* node = listener.m_node;
    // A listener without a node has nothing to be hidden by, so registration and the enabled flag
    // decide alone.
    return !node || (node->isRunning() && isShownInTree(*node));
}

// Builds the snapshot for one listener type. Equal priorities keep registration order: A, B and C
// registered with 5, -1 and 5 run as B, A, C. Node listeners follow, highest drawing number first.
// The returned references keep listeners alive even if a callback unregisters them.
template <class T> std::vector<RefPtr<T>> EventDispatcher::listenersInOrder() const {
    std::vector<T*> fixed;
    std::vector<T*> placed;
    for (const RefPtr<EventListener>& listener : m_listeners) {
        if (T* typed = dynamic_cast<T*>(listener.get())) {
            (typed->m_node ? placed : fixed).push_back(typed);
        }
    }
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const T* a, const T* b) { return a->m_fixedPriority < b->m_fixedPriority; });

    std::unordered_map<const Node*, unsigned> numbers;
    // The tree walk is skipped when no listener of this type has a node. Without a running scene
    // the map stays empty and all node listeners drop out below.
    if (!placed.empty()) {
        if (Scene* scene = Stage::instance().getRunningScene()) {
            unsigned next = 0;
            numberInDrawingOrder(*scene, numbers, next);
        }
    }
    // Nodes outside the running scene or under an invisible ancestor get no number and no events.
    placed.erase(std::remove_if(placed.begin(), placed.end(), [&](const T* l) { return !numbers.count(l->m_node); }),
                 placed.end());
    // The filter above left only nodes with a number, so operator[] finds an entry here and never
    // inserts a zero.
    std::stable_sort(placed.begin(), placed.end(),
                     [&](const T* a, const T* b) { return numbers[a->m_node] > numbers[b->m_node]; });

    std::vector<RefPtr<T>> ordered(fixed.begin(), fixed.end());
    ordered.insert(ordered.end(), placed.begin(), placed.end());
    return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    if (phase == TouchPhase::Began) {
        // emplace() would keep an existing entry, so a stale touch with the same id is dropped
        // first; its claimers are not told.
        m_touches.erase(touchId);
        m_touches.emplace(touchId, ActiveTouch{Touch(touchId, location), {}});
        Touch touch(touchId, location);
        for (const RefPtr<TouchListener>& listener : listenersInOrder<TouchListener>()) {
            if (!canReceive(*listener) || !listener->onBegan) {
                continue;
            }
            bool claimed = listener->onBegan(touch);
            // Looked up anew after each handler, because a handler may clear or change m_touches
            // and leave an older iterator dangling.
            auto active = m_touches.find(touchId);
            if (active == m_touches.end()) {
                return; // the handler reset the input
            }
            if (claimed) {
                active->second.claimers.push_back(listener);
                // Swallowing counts only together with a claim. If the second of three listeners
                // claims and swallows, the third never sees the touch, and the first gets later
                // phases only if it claimed too.
                if (listener->isSwallowTouches()) {
                    break;
                }
            }
        }
        return;
    }

    auto active = m_touches.find(touchId);
    if (active == m_touches.end()) {
        return;
    }
    // A cancelled touch keeps its last known position; the location passed in is ignored.
    if (phase != TouchPhase::Cancelled) {
        active->second.touch.moveTo(location);
    }
    // Touch and claimers are copied before the entry is erased, and the loop below runs on the
    // copies, so handlers are free to change m_touches.
    Touch touch = active->second.touch;
    std::vector<RefPtr<TouchListener>> claimers = active->second.claimers;
    if (phase != TouchPhase::Moved) {
        m_touches.erase(active);
    }
    for (const RefPtr<TouchListener>& listener : claimers) {
        if (!canReceive(*listener)) {
            continue;
        }
        // A copy: the handler may replace the listener's callbacks.
        auto handler = phase == TouchPhase::Moved   ? listener->onMoved
                       : phase == TouchPhase::Ended ? listener->onEnded
                                                    : listener->onCancelled;
        if (handler) {
            handler(touch);
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, KeyPhase phase) {
    for (const RefPtr<KeyListener>& listener : listenersInOrder<KeyListener>()) {
        if (!canReceive(*listener)) {
            continue;
        }
        // Copied so that a handler may replace the listener's callbacks while it runs. No return
        // value is read, so a key listener cannot stop the ones after it.
        auto handler = phase == KeyPhase::Pressed ? listener->onPressed : listener->onReleased;
        if (handler) {
            handler(key);
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, RefCounted* object) {
    // Holds the object for the whole dispatch, in case a listener releases the last other
    // reference.
    RefPtr<RefCounted> keep(object);
    for (const RefPtr<CustomEventListener>& listener : listenersInOrder<CustomEventListener>()) {
        if (canReceive(*listener) && listener->getEventName() == eventName) {
            listener->invoke(object);
        }
    }
}

} // namespace engine
