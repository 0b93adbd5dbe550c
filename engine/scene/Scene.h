#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the stage shows. Its content size is the design size and its origin the lower-left
// corner of the design area. create() returns an autoreleased scene.
class Scene : public Node {
public:
    [[nodiscard]] static Scene* create();
    Scene();
};

} // namespace engine
