/*
 * Counts references intrusively: the release that takes the count to zero deletes the object.
 */
#include "engine/core/RefCounted.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::retain() {
    assert(m_referenceCount > 0 && "retain of a destroyed object");
    ++m_referenceCount;
}

void RefCounted::release() {
    assert(m_referenceCount > 0 && "release of a destroyed object");
    // A new object counts 1, so a release without any retain already deletes it.
    if (--m_referenceCount == 0) {
        delete this;
    }
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

} // namespace engine
