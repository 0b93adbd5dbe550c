/*
 * Covers the loading picture with a white layer and its mark, then asks for the home scene when
 * the timer fires. The picture is optional, so the timer is started whether or not it was built.
 */
#include "GUI/Form/LogoForm.h"

#include "GUI/Form/LoadingScreen.h"

#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kLogoSeconds = 3.0f;
constexpr const char* kLayout = "res/logo.csb";
} // namespace

LogoForm::LogoForm() : Form(WND_LOGO) {}

bool LogoForm::init() {
    if (!Form::init()) {
        return false;
    }
    // The player exists since launch; asking again only returns it.
    EntityMgr::instance()->createPlayer();
    m_rootNode = LoadingScreen::build(*this, kLayout);
    if (!m_rootNode) {
        // The white cover and the home screen after it do not need the layout.
        engine::log("LOGO: %s not built: the home screen follows after %.0f s", kLayout, kLogoSeconds);
    }
    engine::Size window = engine::Stage::instance().getWindowSize();
    auto* cover = engine::ColorLayer::create(engine::Color4B{255, 255, 255, 255}, window.width, window.height);
    // Without the image the cover stays plain white.
    if (auto* mark = engine::Sprite::create("imgs/xinzeng/ShapImage.png")) {
        mark->setPosition(window.width * 0.5f, window.height * 0.5f);
        cover->addChild(mark);
    }
    // The z-order of 1 keeps the cover above the picture, which was added with the default order.
    addChild(cover, 1);
    schedule([this](float dt) { goHome(dt); }, "goHome", kLogoSeconds);
    return true;
}

void LogoForm::goHome(float) {
    // The schedule repeats, so it is ended first; otherwise it would ask for the home scene again
    // after another 3 s.
    unschedule("goHome");
    SceneManager::instance()->onStatusChanged(SCENE_HOME);
}
