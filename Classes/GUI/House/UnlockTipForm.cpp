/*
 * Shows a small board with one of four messages, picked by the kind given to the constructor, and
 * removes itself after OK. init loads the layout for the stored language setting and reveals the
 * matching panel; the OK handler shrinks the form away.
 */
#include "GUI/House/UnlockTipForm.h"

#include "GUI/Form/LayoutNodes.h"

#include "App/SupLayout.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/actions/Ease.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Button.h"

using engine::ui::TouchEventType;

UnlockTipForm::UnlockTipForm(int kind) : Form(WND_UNLOCKTIP), m_kind(kind) {}

bool UnlockTipForm::init() {
    if (!Form::init()) {
        return false;
    }
    // With no stored setting the default false selects unlockTip.csb.
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(chinese ? "unlockTip_cn.csb" : "unlockTip.csb");
    m_dimming = layout.find("Panel_geceng");
    engine::Node* board = layout.find("Image_bg");
    auto* ok = layout.find<engine::ui::Button>("Button_ok", board);
    [[maybe_unused]] engine::Node* opened = layout.find("Image_unlock", board);
    [[maybe_unused]] engine::Node* locked = layout.find("Image_lock", board);
    const char* const panels[4] = {"Panel_makeup", "Panel_dress", "Panel_camera", "Panel_freehouse"};
    // Kinds 0 to 2 pick their own panel. Anything else, such as 3 or -1, falls back to index 3,
    // Panel_freehouse, so the index stays inside the array.
    engine::Node* shown = layout.find(panels[m_kind >= 0 && m_kind < 3 ? m_kind : 3], board);
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    m_dimming->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    LayoutNodes::placeScaled(board);
    ok->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onOKButtonClicked(sender, static_cast<int>(type)); });
    shown->setVisible(true);
    sup::SupActions::BulgeNode(board, 0.0f, 1.0f);
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    return true;
}

void UnlockTipForm::onOKButtonClicked(engine::ui::Widget* sender, int type) {
    if (!isButtonRelease(sender, static_cast<TouchEventType>(type))) {
        return;
    }
    sender->setTouchEnabled(false);
    m_dimming->setVisible(false);
    showPopAD(0.5f, false);
    // Anchor and position move together to the middle, so the form shrinks towards its centre
    // without jumping first.
    setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    setPosition({size.width / 2, size.height / 2});
    // The form shrinks to a fifth of its size, not to nothing, and RemoveSelf then takes it away.
    runAction(
        engine::Sequence::create({engine::Ease::create(engine::EaseCurve::BackIn, engine::ScaleTo::create(0.5f, 0.2f)),
                                  engine::RemoveSelf::create()}));
}
