#pragma once

#include "host/HostMethod.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace host {

class Host;
class HostCallbacks;

// Where the game meets the host activity. Outwards: the host (DesktopHost or JniHost) answers static methods
// looked up by name and JNI signature. Inwards: the game registers its HostCallbacks at start-up and the host
// delivers the activity's native callbacks to them. Neither is owned. The host is set and used on the
// game-loop thread; the callbacks may be fetched from any thread.
class HostBridge {
public:
    [[nodiscard]] static HostBridge& instance();

    void setHost(Host* host) { m_host = host; }
    [[nodiscard]] Host* getHost() const { return m_host; }

    // Every call repeats the look-up, as the host may change its mind about what it offers.
    [[nodiscard]] HostMethod findMethod(const std::string& name, const std::string& signature) const {
        return HostMethod::find(m_host, name, signature);
    }

    void setCallbacks(HostCallbacks* callbacks) { m_callbacks.store(callbacks); }
    // The registered callbacks; null, with a log line naming `callback`, when the game has registered none.
    [[nodiscard]] HostCallbacks* getCallbacks(const char* callback) const;

    // Whether `name` is one of the eight native callbacks.
    [[nodiscard]] static bool isCallbackName(const std::string& name);
    // Delivers the native callback of that name (finishgift takes `amount`) to the registered callbacks from
    // a thread of its own, as the host activity would, and waits for it; false for an unknown name.
    bool deliver(const std::string& name, int32_t amount) const;

private:
    HostBridge() = default;

    Host* m_host = nullptr;
    // Read by host threads delivering reward callbacks while the game loop may register.
    std::atomic<HostCallbacks*> m_callbacks{nullptr};
};

} // namespace host
