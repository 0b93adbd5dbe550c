/*
 * Sets up the hub: the constructor stops the old music and starts the hub's before init adds the
 * form, so the music changes even when no form can be made.
 */
#include "App/SelectScene.h"

#include "App/createInitialised.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIFactory.h"
#include "Platform/SoundManage.h"

SelectScene* SelectScene::create() {
    return createInitialised<SelectScene>();
}

SelectScene::SelectScene() {
    SoundManage* sound = SoundManage::instance();
    sound->stopMusic();
    sound->playMusic(SOUND_MUSIC_GAME);
}

bool SelectScene::init() {
    m_selectForm = UIFactory::instance()->showSelectForm();
    if (m_selectForm != nullptr) {
        addChild(m_selectForm);
    }
    return true;
}
