#pragma once

#include "engine/anim/Atlas.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace anim_test {

inline std::string fixturePath(const std::string& name) {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/fixtures/" + name;
}

inline std::string readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Skeleton data from a fixture, with regions from the fixture atlas (no textures loaded).
inline std::shared_ptr<engine::SkeletonData> loadFixture(const std::string& name, float scale = 1.0f) {
    static std::unique_ptr<engine::Atlas> atlas = engine::Atlas::parse(readFixture("skeleton.atlas"), "skeleton.atlas");
    return engine::SkeletonJson::readSkeleton(readFixture(name), name, scale,
                                              [](const std::string& path) { return atlas->findRegion(path); });
}

} // namespace anim_test
