/*
 * Reports a dying scene to the manager, which only compares the pointer.
 */
#include "App/SceneBase.h"

#include "App/SceneManager.h"

SceneBase::~SceneBase() {
    SceneManager::instance()->onSceneDestroyed(this);
}
