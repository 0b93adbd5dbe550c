/*
 * Keeps one process-wide map of retained animations, which add() fills and get() reads, both
 * logging when they are given a null or an unknown name.
 */
#include "engine/render/AnimationCache.h"

#include "engine/core/Log.h"
#include "engine/render/Animation.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::add(const std::string& name, Animation* animation) {
    if (!animation) {
        log("ANIMATION: not cached (%s): null animation", name.c_str());
        return;
    }
    m_animations[name] = animation;
}

Animation* AnimationCache::get(const std::string& name) const {
    // Looks up with find(), as operator[] would insert an empty entry and make has() answer true.
    const auto found = m_animations.find(name);
    if (found == m_animations.end()) {
        log("ANIMATION: not found (%s): no animation of that name", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

} // namespace engine
