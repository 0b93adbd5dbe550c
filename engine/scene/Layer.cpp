/*
 * Gives a layer the design size and forwards keys from a dispatcher listener to its virtual key
 * handlers. The listener is made when the keyboard is enabled and dropped when it is disabled.
 */
#include "engine/scene/Layer.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Stage.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::Layer() {
    setContentSize(Stage::instance().getDesignSize());
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) {
        return;
    }
    EventDispatcher& dispatcher = Stage::instance().getEventDispatcher();
    if (!enabled) {
        dispatcher.removeListener(m_keyListener.get());
        m_keyListener.reset();
        return;
    }
    // Also reached with an unregistered listener left over from cleanup, which is replaced here.
    m_keyListener = KeyListener::create();
    // The callbacks capture the bare `this` and call virtual methods, so overrides receive the
    // keys.
    m_keyListener->onPressed = [this](KeyCode key) { onKeyPressed(key); };
    m_keyListener->onReleased = [this](KeyCode key) { onKeyReleased(key); };
    dispatcher.addListenerForNode(m_keyListener.get(), this);
}

// Cleanup removes the listener from the dispatcher, which also ends the keyboard.
bool Layer::isKeyboardEnabled() const {
    return m_keyListener && m_keyListener->isRegistered();
}

void Layer::onKeyPressed(KeyCode) {}

void Layer::onKeyReleased(KeyCode) {}

} // namespace engine
