/*
 * Turns the shared message box into a question with two answers. Both answers lock the buttons and
 * then differ in order: yes hands its handler call to closeBox, while no calls the handler before
 * closing starts.
 */
#include "GUI/Form/Dialog_YesNo.h"

#include "App/SceneManager.h"
#include "GUI/Form/LayoutNodes.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"

bool Dialog_YesNo::init() {
    if (!DialogBase::init()) {
        return false;
    }
    m_okButton->setVisible(false);
    hideSubWidgetByName(m_rootNode, "Panel_1");
    sup::SupActions::BulgeNode(m_panel, 0.0f, 1.0f);
    LayoutNodes::placeScaled(m_panel);
    LayoutNodes::placeScaled(m_noButton);
    LayoutNodes::placeScaled(m_yesButton);
    onRelease(m_yesButton, [this] { onYesButtonClicked(); });
    onRelease(m_noButton, [this] { onNoButtonClicked(); });
    return true;
}

// Both buttons go off whichever was clicked, so one box cannot give two answers while it is
// closing.
void Dialog_YesNo::disableButtons() {
    m_yesButton->setTouchEnabled(false);
    m_noButton->setTouchEnabled(false);
}

void Dialog_YesNo::onYesButtonClicked() {
    disableButtons();
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    // Copied: the handler may switch scenes, which ends this box with the running scene.
    AlertHandler handler = m_handler;
    closeBox([handler] { handler.call(MBCLICK_YES); });
}

void Dialog_YesNo::onNoButtonClicked() {
    disableButtons();
    // The notification goes out only on SCENE_SELECT, and before the handler hears the no.
    if (SceneManager::instance()->getCurrentSceneId() == SCENE_SELECT) {
        engine::NotificationCenter::instance().post("SHOW_ICON", nullptr);
    }
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    m_handler.call(MBCLICK_NO);
    closeBox({});
}
