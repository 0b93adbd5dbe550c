/*
 * Shows one of two panels from the same layout and wires its buttons to the sound manager, the
 * host and the home confirmation. The switches keep no state of their own: each tap changes the
 * sound manager, and showSwitches() then reads it back to choose which button of a pair is
 * visible. Closing shrinks the panel first and removes the form when that action ends.
 */
#include "GUI/Reward/SettingForm.h"

#include "GUI/Form/AlertHandler.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MessageBox.h"

#include "App/ESceneID.h"
#include "App/SceneManager.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/ActionSteps.h"
#include "Sup/SupActions.h"

#include "engine/core/SettingsStore.h"
#include "engine/ui/Widget.h"

SettingForm::SettingForm() : Form(WND_SETTING) {}

bool SettingForm::init() {
    if (!Form::init()) {
        return false;
    }
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(chinese ? "settingbox_cn.csb" : "settingbox.csb");
    // The home screen is where home leads, so there the panel without the home button is shown.
    const bool atHome = SceneManager::instance()->getCurrentSceneId() == SCENE_HOME;
    m_dimming = layout.find("Panel_geceng");
    // The later lookups are made under this panel, so both panels must hold children with the same
    // names, apart from the home button.
    m_panel = layout.find<engine::ui::Widget>(atHome ? "Image_bg_home" : "Image_bg");
    engine::Node* glow = layout.find("biaoti_guang_1", m_panel);
    engine::Node* dotRight = layout.find("tanuang_dian_02", m_panel);
    engine::Node* dotLeft = layout.find("tanuang_dian_01", m_panel);
    auto* closeButton = layout.find<engine::ui::Widget>("Image_close", m_panel);
    m_musicOn = layout.find<engine::ui::Widget>("Button_music_on", m_panel);
    m_musicOff = layout.find<engine::ui::Widget>("Button_music_off", m_panel);
    m_soundOn = layout.find<engine::ui::Widget>("Button_sound_on", m_panel);
    m_soundOff = layout.find<engine::ui::Widget>("Button_sound_off", m_panel);
    auto* parents = layout.find<engine::ui::Widget>("Button_forparents", m_panel);
    engine::Node* share = layout.find("Button_share", m_panel);
    engine::Node* rate = layout.find("Button_rate", m_panel);
    engine::Node* badge = layout.find("jb", layout.find("Button_face", m_panel));
    // Left null on the home screen without a lookup, so its absence there does not make the layout
    // incomplete.
    auto* home = atHome ? nullptr : layout.find<engine::ui::Widget>("Button_home", m_panel);
    // The code below uses the nodes it found without further null checks, so this test must stay
    // ahead of it.
    if (!layout.isComplete()) {
        return false; // each missing node was logged once, with the file's name
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    LayoutNodes::stretch(m_dimming);
    m_panel->setVisible(true);
    for (engine::Node* decoration : {glow, dotRight, dotLeft}) {
        decoration->setLocalZOrder(-1);
    }
    LayoutNodes::placeScaled(m_panel);
    share->setVisible(false);
    rate->setVisible(false);
    badge->setVisible(true);
    showSwitches();

    SoundManage* sound = SoundManage::instance();
    // The on button is the one visible while music plays, so tapping it turns music off;
    // showSwitches() then puts the off button in its place. The sound pair works the same way.
    bindButton(m_musicOn, [this, sound] {
        sound->setMusicOn(false);
        showSwitches();
    });
    bindButton(m_musicOff, [this, sound] {
        sound->setMusicOn(true);
        showSwitches();
    });
    bindButton(m_soundOn, [this, sound] {
        sound->setSoundOn(false);
        showSwitches();
    });
    bindButton(m_soundOff, [this, sound] {
        sound->setSoundOn(true);
        showSwitches();
    });
    bindButton(parents, [] { SupSDK::instance()->showParentsMail(); });
    bindButton(home, [this] {
        // The tap just opens a yes/no box; what follows the answer is left to onHomeBtnCallBack.
        showMessageBoxID("Item2", AlertHandler::of<Form>(this, &SettingForm::onHomeBtnCallBack), MT_YESNO);
    });
    bindButton(closeButton, [this, closeButton] { close(closeButton); });

    sup::SupActions::BulgeNode(m_panel, 0.0f, 1.0f);
    sound->playSound(SOUND_KUANGTANCHU, false);
    return true;
}

void SettingForm::showSwitches() {
    const SoundManage* sound = SoundManage::instance();
    m_musicOn->setVisible(sound->isMusicOn());
    m_musicOff->setVisible(!sound->isMusicOn());
    m_soundOn->setVisible(sound->isSoundOn());
    m_soundOff->setVisible(!sound->isSoundOn());
}

void SettingForm::close(engine::ui::Widget* closeButton) {
    closeButton->setTouchEnabled(false); // a second tap while shrinking must not close twice
    // Ends whatever still runs on the panel, such as an unfinished opening animation, so that no
    // other scaling competes with the shrink.
    m_panel->stopAllActions();
    // The panel shrinks to a fifth of its size in 0.5 s, and the form is removed at that point
    // rather than at zero.
    m_panel->runAction(sup::ActionSteps::sequence(
        {sup::ActionSteps::ease(engine::EaseCurve::BackIn, sup::ActionSteps::scaleTo(0.5f, 0.2f, 0.2f))},
        [this] { removeFromParent(); }));
}
