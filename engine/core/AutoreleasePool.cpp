/*
 * Keeps references to release later; drain() swaps the list out before releasing, since a
 * destructor run by release() may add objects and would otherwise disturb the loop.
 */
#include "engine/core/AutoreleasePool.h"

#include "engine/core/RefCounted.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(RefCounted* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<RefCounted*> objects;
    objects.swap(m_objects);
    // An object added twice is listed twice and released twice.
    for (RefCounted* object : objects) {
        object->release();
    }
}

bool AutoreleasePool::contains(const RefCounted* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
