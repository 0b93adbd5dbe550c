/*
 * Delivers named notifications synchronously to the callbacks subscribed under that name, in
 * subscription order. Subscriptions are shared between the list and any post in progress, which
 * lets callbacks subscribe and unsubscribe freely while post() is looping. The observer pointer
 * serves only as a key and is never dereferenced or retained, so an observer has to unsubscribe
 * before it goes away.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

struct NotificationCenter::Subscription {
    const void* observer;
    std::string name;
    Callback callback;
    bool cancelled = false;
};

NotificationCenter& NotificationCenter::instance() {
    // Never destroyed, so objects torn down at process exit can still unsubscribe.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::subscribe(const void* observer, const std::string& name, Callback callback) {
    // Keeps one subscription per observer and name; subscribing again replaces the callback and
    // moves it to the end of the order.
    unsubscribe(observer, name);
    m_subscriptions.push_back(std::make_shared<Subscription>(Subscription{observer, name, std::move(callback)}));
}

void NotificationCenter::unsubscribe(const void* observer, const std::string& name) {
    auto it = std::find_if(m_subscriptions.begin(), m_subscriptions.end(),
                           [&](const auto& s) { return s->observer == observer && s->name == name; });
    if (it != m_subscriptions.end()) {
        // A post in progress may still hold the subscription; the flag keeps it from being called.
        (*it)->cancelled = true;
        m_subscriptions.erase(it);
    }
}

void NotificationCenter::unsubscribeAll(const void* observer) {
    m_subscriptions.erase(std::remove_if(m_subscriptions.begin(), m_subscriptions.end(),
                                         [&](const auto& s) {
                                             if (s->observer != observer) {
                                                 return false;
                                             }
                                             // Marked while being removed, so a post in progress
                                             // skips the observer's remaining callbacks.
                                             s->cancelled = true;
                                             return true;
                                         }),
                          m_subscriptions.end());
}

void NotificationCenter::post(const std::string& name, RefCounted* object) {
    RefPtr<RefCounted> keep(object);
    // Works on a snapshot, so a subscription made by a callback first takes part in the next post.
    // The shared pointers keep a callback alive even when it unsubscribes itself.
    std::vector<std::shared_ptr<Subscription>> receivers;
    for (const auto& subscription : m_subscriptions) {
        if (subscription->name == name) {
            receivers.push_back(subscription);
        }
    }
    for (const auto& subscription : receivers) {
        if (!subscription->cancelled && subscription->callback) {
            subscription->callback(object);
        }
    }
}

bool NotificationCenter::isSubscribed(const void* observer, const std::string& name) const {
    return std::any_of(m_subscriptions.begin(), m_subscriptions.end(),
                       [&](const auto& s) { return s->observer == observer && s->name == name; });
}

void NotificationCenter::clear() {
    for (const auto& subscription : m_subscriptions) {
        // Without the flag, a post in progress would go on calling the entries in its snapshot.
        subscription->cancelled = true;
    }
    m_subscriptions.clear();
}

} // namespace engine
