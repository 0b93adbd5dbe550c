#pragma once

// What the running scene holds, for the tests and benchmarks that watch a game from outside it.

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace support {

// The running scene's first child of type T, or null.
template <class T> T* runningChild() {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace support
