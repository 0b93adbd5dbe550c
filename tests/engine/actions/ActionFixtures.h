#pragma once

#include "engine/core/Stage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/StageReset.h"

#include <functional>
#include <string>
#include <vector>

namespace fixtures {

// A node on a fresh running scene, so its actions step with every frame of the stage.
inline engine::Node* nodeOnStage() {
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::instance().start(scene);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    return node;
}

// A list of what happened, in order, for calls made by actions.
struct Trace {
    std::vector<std::string> events;
    std::function<void()> mark(std::string event) {
        return [this, event = std::move(event)] { events.push_back(event); };
    }
};

} // namespace fixtures
