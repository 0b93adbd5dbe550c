#pragma once

#include "engine/core/KeyListener.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-screen node (content size = design size) that can receive the device keys through onKeyPressed
// and onKeyReleased while its keyboard is enabled and it is running. create() returns an autoreleased layer.
class Layer : public Node {
public:
    [[nodiscard]] static Layer* create();
    Layer();

    void setKeyboardEnabled(bool enabled);
    [[nodiscard]] bool isKeyboardEnabled() const;
    virtual void onKeyPressed(KeyCode key);
    virtual void onKeyReleased(KeyCode key);

private:
    RefPtr<KeyListener> m_keyListener;
};

} // namespace engine
