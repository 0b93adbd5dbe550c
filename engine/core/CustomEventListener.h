#pragma once

#include "engine/core/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// Receives the custom events dispatched under its name, with the object passed to the dispatch (may be null).
// create() returns an autoreleased listener.
class CustomEventListener : public EventListener {
public:
    [[nodiscard]] static CustomEventListener* create(const std::string& eventName,
                                                     std::function<void(RefCounted*)> callback) {
        return createAutoreleased<CustomEventListener>(eventName, std::move(callback));
    }

    [[nodiscard]] const std::string& getEventName() const { return m_eventName; }
    void invoke(RefCounted* object) const {
        if (m_callback) {
            m_callback(object);
        }
    }

private:
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);
    CustomEventListener(std::string eventName, std::function<void(RefCounted*)> callback)
        : m_eventName(std::move(eventName)), m_callback(std::move(callback)) {}

    std::string m_eventName;
    std::function<void(RefCounted*)> m_callback;
};

} // namespace engine
