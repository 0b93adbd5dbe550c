#pragma once

#include "engine/core/RefCounted.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace anim_test {

// The sprite frames the armature fixture names, without a texture (their texture coordinates stay in
// pixels), in the cache while it lives.
class ArmatureFrames {
public:
    ArmatureFrames() {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
        cache.addFrame("box.png",
                       engine::createAutoreleased<engine::SpriteFrame>(nullptr, engine::Rect(0, 0, 80, 60), false,
                                                                       engine::Vec2(), engine::Size(80, 60)));
        // Trimmed from 64 x 24 and stored turned clockwise.
        cache.addFrame("lid.png",
                       engine::createAutoreleased<engine::SpriteFrame>(nullptr, engine::Rect(100, 0, 60, 20), true,
                                                                       engine::Vec2(1, -1), engine::Size(64, 24)));
    }
    ~ArmatureFrames() { engine::SpriteFrameCache::instance().clear(); }
    ArmatureFrames(const ArmatureFrames&) = delete;
    ArmatureFrames& operator=(const ArmatureFrames&) = delete;
};

} // namespace anim_test
