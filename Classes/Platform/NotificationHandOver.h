#pragma once

#include <string>

// Carries a notification from whatever thread the host calls on to the game loop: handOver only queues a task
// on the engine's main-thread queue, and the delivery runs in that task at the start of the next frame. The
// delivery is given at construction so that this piece stands on the queue alone, and the thread checks can
// build it by itself.
class NotificationHandOver {
public:
    using Delivery = void (*)(const std::string& notification);

    explicit NotificationHandOver(Delivery delivery) : m_delivery(delivery) {}

    // Any thread.
    void handOver(const char* notification) const;

private:
    Delivery m_delivery;
};
