/*
 * Sizes each scene once, at construction, from the stage's current design size.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Stage.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

Scene::Scene() {
    setContentSize(Stage::instance().getDesignSize());
}

} // namespace engine
