// The frame benchmark of every screen (see FrameBench.h): one line each.
#include "bench/FrameBench.h"

#include "App/SceneManager.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIFactory.h"

#include "engine/scene/Scene.h"

namespace {

const bool registered =
    bench::registerFrameBenchmark("home", {bench::enterScene(SCENE_HOME), {}}) &&
    // The settings pop-up over the home screen, added as the home screen's button adds it.
    bench::registerFrameBenchmark("settings", {[] {
                                                   bench::enterScene(SCENE_HOME)();
                                                   if (Form* form = UIFactory::instance()->showSettingForm()) {
                                                       SceneManager::instance()->getCurrentScene()->addChild(form, 10);
                                                   }
                                               },
                                               {}});

} // namespace
