#include "GUI/Form/Dialog_OK.h"

#include "App/SupLayout.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/ui/Button.h"

bool Dialog_OK::init() {
    if (!DialogBase::init()) {
        return false;
    }
    setKeyboardEnabled(false);
    m_panel->setPosition(m_panel->getPosition().x * SUP_SCALE_X, m_panel->getPosition().y * SUP_SCALE_Y);
    m_okButton->setPosition(m_panel->getContentSize().width * 0.5f, m_okButton->getPosition().y);
    m_okButton->setTouchCallback([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            onOkButtonClicked();
        }
    });
    m_yesButton->setVisible(false);
    m_noButton->setVisible(false);
    hideSubWidgetByName(m_rootNode, "Panel_1");
    SoundManage::instance()->playSound(21, false);
    sup::SupActions::BulgeNode(m_panel, 0.0f, 1.0f);
    return true;
}

void Dialog_OK::onOkButtonClicked() {
    m_okButton->setTouchEnabled(false);
    m_handler.call(MBCLICK_YES);
    SoundManage::instance()->playSound(3, false);
    closeBox({});
}
