#include "GUI/Form/Dialog_YesNo.h"

#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"

namespace {

void placeScaled(engine::Node* node) {
    node->setPosition(node->getPosition().x * SUP_SCALE_X, node->getPosition().y * SUP_SCALE_Y);
}

} // namespace

bool Dialog_YesNo::init() {
    if (!DialogBase::init()) {
        return false;
    }
    m_okButton->setVisible(false);
    hideSubWidgetByName(m_rootNode, "Panel_1");
    sup::SupActions::BulgeNode(m_panel, 0.0f, 1.0f);
    placeScaled(m_panel);
    placeScaled(m_noButton);
    placeScaled(m_yesButton);
    m_yesButton->setTouchCallback([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            onYesButtonClicked();
        }
    });
    m_noButton->setTouchCallback([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            onNoButtonClicked();
        }
    });
    return true;
}

void Dialog_YesNo::disableButtons() {
    m_yesButton->setTouchEnabled(false);
    m_noButton->setTouchEnabled(false);
}

void Dialog_YesNo::onYesButtonClicked() {
    disableButtons();
    SoundManage::instance()->playSound(3, false);
    // Copied: the handler may switch scenes, which ends this box with the running scene.
    AlertHandler handler = m_handler;
    closeBox([handler] { handler.call(MBCLICK_YES); });
}

void Dialog_YesNo::onNoButtonClicked() {
    disableButtons();
    if (SceneManager::instance()->getCurrentSceneId() == SCENE_SELECT) {
        engine::NotificationCenter::instance().post("SHOW_ICON", nullptr);
    }
    SoundManage::instance()->playSound(3, false);
    m_handler.call(MBCLICK_NO);
    closeBox({});
}
