#pragma once

#include "engine/core/EventListener.h"

#include <functional>

namespace engine {

class Touch;

// Receives touches one by one. onBegan returns true to claim the touch: only claimers get its moved, ended
// and cancelled events. A swallowing claimer also hides the touch from every listener after it.
// create() returns an autoreleased listener.
class TouchListener : public EventListener {
public:
    [[nodiscard]] static TouchListener* create() { return createAutoreleased<TouchListener>(); }

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }

private:
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);
    TouchListener() = default;

    bool m_swallow = false;
};

} // namespace engine
