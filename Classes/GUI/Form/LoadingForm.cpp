#include "GUI/Form/LoadingForm.h"

#include "GUI/Form/LoadingScreen.h"

#include "App/SceneManager.h"
#include "Platform/SupSDK.h"

namespace {
constexpr float kLoadingSeconds = 3.0f;
}

LoadingForm::LoadingForm() : Form(WND_LOADING) {}

bool LoadingForm::init() {
    if (!Form::init()) {
        return false;
    }
    setKeyboardEnabled(false);
    SupSDK::instance()->hideOptAD();
    // "logo.csb" is found through the "res" search folder: the logo screen's own layout.
    m_rootNode = LoadingScreen::build(*this, "logo.csb");
    if (!m_rootNode) {
        return false;
    }
    SupSDK::instance()->showPopAD("loading");
    schedule([this](float dt) { updateComplete(dt); }, "updateComplete", kLoadingSeconds);
    return true;
}

void LoadingForm::updateComplete(float) {
    // Keeps the form alive until this call returns: removing it ends the schedule that is calling.
    engine::RefPtr<LoadingForm> self(this);
    removeFromParent();
    SupSDK::instance()->hideInterestAD();
    SceneManager::instance()->onStatusChanged(SCENE_GAME);
}
