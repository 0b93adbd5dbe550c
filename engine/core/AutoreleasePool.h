#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class RefCounted;

// Holds the references given up by autorelease() until drain(), which the stage calls at the end of every
// frame. Main thread only.
class AutoreleasePool {
public:
    [[nodiscard]] static AutoreleasePool& instance();

    void add(RefCounted* object);
    // Releases everything added so far; objects autoreleased during the drain wait for the next one.
    void drain();
    [[nodiscard]] bool contains(const RefCounted* object) const;
    [[nodiscard]] std::size_t size() const { return m_objects.size(); }

private:
    std::vector<RefCounted*> m_objects;
};

} // namespace engine
