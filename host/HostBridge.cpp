#include "host/HostBridge.h"

#include "engine/core/Log.h"

namespace host {

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

HostCallbacks* HostBridge::getCallbacks(const char* callback) const {
    HostCallbacks* callbacks = m_callbacks.load();
    if (callbacks == nullptr) {
        engine::log("HOST: native callback dropped (%s): the game has registered no callbacks", callback);
    }
    return callbacks;
}

} // namespace host
