#include "Platform/NotificationHandOver.h"

#include "engine/core/MainThreadQueue.h"

void NotificationHandOver::handOver(const char* notification) const {
    // The task owns a copy of everything it needs: nothing is shared with the calling thread afterwards.
    engine::postToMainThread([delivery = m_delivery, name = std::string(notification)] { delivery(name); });
}
