#pragma once

#include "engine/core/EventListener.h"

#include <functional>

namespace engine {

// The device keys the game reacts to; the desktop maps Escape and Backspace to Back.
enum class KeyCode { Back, Menu, Other };
enum class KeyPhase { Pressed, Released };

// Receives every key event; all enabled key listeners get each one, in dispatch order.
// create() returns an autoreleased listener.
class KeyListener : public EventListener {
public:
    [[nodiscard]] static KeyListener* create() { return createAutoreleased<KeyListener>(); }

    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;

private:
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);
    KeyListener() = default;
};

} // namespace engine
