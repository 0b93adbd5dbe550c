/*
 * Turns the shared message box into one with a single answer: the yes and no buttons are hidden,
 * OK is centred, and a click reaches the handler as MBCLICK_YES.
 */
#include "GUI/Form/Dialog_OK.h"

#include "GUI/Form/LayoutNodes.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/ui/Button.h"

bool Dialog_OK::init() {
    if (!DialogBase::init()) {
        return false;
    }
    setKeyboardEnabled(false);
    LayoutNodes::placeScaled(m_panel);
    m_okButton->setPosition(m_panel->getContentSize().width * 0.5f, m_okButton->getPosition().y);
    onRelease(m_okButton, [this] { onOkButtonClicked(); });
    m_yesButton->setVisible(false);
    m_noButton->setVisible(false);
    hideSubWidgetByName(m_rootNode, "Panel_1");
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    sup::SupActions::BulgeNode(m_panel, 0.0f, 1.0f);
    return true;
}

void Dialog_OK::onOkButtonClicked() {
    // Touch goes off first, so a second tap while the box closes cannot call the handler again.
    m_okButton->setTouchEnabled(false);
    m_handler.call(MBCLICK_YES);
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    closeBox({});
}
