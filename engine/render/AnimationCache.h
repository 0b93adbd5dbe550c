#pragma once

#include "engine/core/RefCounted.h"

#include <map>
#include <string>

namespace engine {

class Animation;

// Frame animations by name. The cache retains what it holds; adding a name again replaces the older
// animation. Main thread only; cleared when the view closes.
class AnimationCache {
public:
    [[nodiscard]] static AnimationCache& instance();

    void add(const std::string& name, Animation* animation);
    // Null, with a log line, for an unknown name.
    [[nodiscard]] Animation* get(const std::string& name) const;
    [[nodiscard]] bool has(const std::string& name) const { return m_animations.count(name) != 0; }
    void remove(const std::string& name) { m_animations.erase(name); }
    void clear() { m_animations.clear(); }

private:
    std::map<std::string, RefPtr<Animation>> m_animations;
};

} // namespace engine
