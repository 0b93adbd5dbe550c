#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Tasks handed to the game loop from any thread, run at the start of the next frame in the order posted.
class MainThreadQueue {
public:
    [[nodiscard]] static MainThreadQueue& instance();

    // Thread-safe.
    void post(std::function<void()> task);
    // Main thread: runs the tasks posted so far; tasks they post wait for the next drain.
    void drain();
    void clear();
    [[nodiscard]] std::size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

// The one thread-safe entry into the engine: runs task on the main thread at the start of the next frame.
void postToMainThread(std::function<void()> task);

} // namespace engine
