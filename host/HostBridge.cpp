/*
 * Maps callback names to calls on the registered HostCallbacks and holds the single bridge object.
 * deliver looks the name up in a constant table, then fetches the callbacks and runs the matching
 * entry on a short-lived thread. An unknown name is refused before a thread starts, while missing
 * callbacks are noticed on that thread and logged.
 */
#include "host/HostBridge.h"

#include "host/HostCallbacks.h"

#include "engine/core/Log.h"

#include <thread>

namespace host {

namespace {

struct NamedCallback {
    const char* name;
    void (*deliver)(HostCallbacks& callbacks, int32_t amount);
};

// Only finishgift uses the amount; the other entries take and ignore it so that one function type
// fits all. A new callback needs a row here before deliver and isCallbackName know it.
const NamedCallback kCallbacks[] = {
    {"finishgift", [](HostCallbacks& c, int32_t amount) { c.finishgift(amount); }},
    {"finishWatchView", [](HostCallbacks& c, int32_t) { c.finishWatchView(); }},
    {"watchVideoCompleteFree1", [](HostCallbacks& c, int32_t) { c.watchVideoCompleteFree1(); }},
    {"watchVideoCompleteFree2", [](HostCallbacks& c, int32_t) { c.watchVideoCompleteFree2(); }},
    {"watchVideoCompleteGift", [](HostCallbacks& c, int32_t) { c.watchVideoCompleteGift(); }},
    {"watchVideoPropCompleteGift", [](HostCallbacks& c, int32_t) { c.watchVideoPropCompleteGift(); }},
    {"rateReward", [](HostCallbacks& c, int32_t) { c.rateReward(); }},
    {"gameExitComplete", [](HostCallbacks& c, int32_t) { c.gameExitComplete(); }},
};

const NamedCallback* findCallback(const std::string& name) {
    for (const NamedCallback& callback : kCallbacks) {
        if (name == callback.name) {
            return &callback;
        }
    }
    return nullptr;
}

} // namespace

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

bool HostBridge::isCallbackName(const std::string& name) {
    return findCallback(name) != nullptr;
}

bool HostBridge::deliver(const std::string& name, int32_t amount) const {
    const NamedCallback* callback = findCallback(name);
    if (callback == nullptr) {
        return false;
    }
    // The lambda may capture by reference because join keeps this frame alive until it ends. A
    // callback that waited for the calling thread would therefore deadlock.
    std::thread([&] {
        if (HostCallbacks* callbacks = getCallbacks(callback->name)) {
            callback->deliver(*callbacks, amount);
        }
    }).join();
    return true;
}

} // namespace host
