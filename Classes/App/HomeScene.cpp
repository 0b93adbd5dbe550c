/*
 * Fills the home scene with its form; without a form the scene is still created, only empty.
 */
#include "App/HomeScene.h"

#include "App/createInitialised.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIFactory.h"

HomeScene* HomeScene::create() {
    return createInitialised<HomeScene>();
}

bool HomeScene::init() {
    if (Form* form = UIFactory::instance()->showHomeForm()) {
        addChild(form);
    }
    return true;
}
