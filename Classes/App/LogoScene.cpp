/*
 * Fills the logo scene with its form; a missing form leaves the scene empty but valid.
 */
#include "App/LogoScene.h"

#include "App/createInitialised.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIFactory.h"

LogoScene* LogoScene::create() {
    return createInitialised<LogoScene>();
}

bool LogoScene::init() {
    if (Form* form = UIFactory::instance()->showLogoForm()) {
        addChild(form);
    }
    return true;
}
