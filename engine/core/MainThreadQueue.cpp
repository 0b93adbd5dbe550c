#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    // Never destroyed: other threads may still post while the process exits.
    static MainThreadQueue* queue = new MainThreadQueue;
    return *queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tasks.swap(m_tasks);
    }
    // Run outside the lock so that a task may post again.
    for (std::function<void()>& task : tasks) {
        if (task) {
            task();
        }
    }
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.clear();
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void postToMainThread(std::function<void()> task) {
    MainThreadQueue::instance().post(std::move(task));
}

} // namespace engine
