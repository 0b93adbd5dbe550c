#pragma once

#include "engine/core/RefCounted.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Named notifications between parts of the game that know nothing of each other. Observers are plain
// addresses (usually `this`); an observer must unsubscribe before it dies. The posted object (an IntegerBox
// for numbers, or null) is retained while the post is delivered. Main thread only.
class NotificationCenter {
public:
    using Callback = std::function<void(RefCounted* object)>;

    [[nodiscard]] static NotificationCenter& instance();

    // A second subscription of the same observer to the same name replaces the callback.
    void subscribe(const void* observer, const std::string& name, Callback callback);
    void unsubscribe(const void* observer, const std::string& name);
    void unsubscribeAll(const void* observer);
    // Calls the subscribers in order of subscription. One removed during the post is not called
    // afterwards; one added during the post is called from the next post on.
    void post(const std::string& name, RefCounted* object = nullptr);
    [[nodiscard]] bool isSubscribed(const void* observer, const std::string& name) const;
    void clear();

private:
    struct Subscription;

    std::vector<std::shared_ptr<Subscription>> m_subscriptions;
};

} // namespace engine
