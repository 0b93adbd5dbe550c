#pragma once

#include "engine/anim/Atlas.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "support/Fixtures.h"

#include <memory>
#include <string>

namespace anim_test {

using support::fixturePath;
using support::readFixture;

// Skeleton data from a fixture, with regions from the fixture atlas (no textures loaded).
inline std::shared_ptr<engine::SkeletonData> loadFixture(const std::string& name, float scale = 1.0f) {
    static std::unique_ptr<engine::Atlas> atlas = engine::Atlas::parse(readFixture("skeleton.atlas"), "skeleton.atlas");
    return engine::SkeletonJson::readSkeleton(readFixture(name), name, scale,
                                              [](const std::string& path) { return atlas->findRegion(path); });
}

} // namespace anim_test
