/*
 * Plays music and effects through the engine's audio, finding the file anew from the id at each
 * start, so a changed language setting applies from the next play. m_currMusic and m_loopEffects
 * keep what should be sounding apart from what is: switching off stops the audio but leaves both
 * in place for switching on again.
 */
#include "Platform/SoundManage.h"

#include "Entity/SaveManage.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace {

// The full path of the sound's file; "" (logged) when the id or the file is unknown.
std::string soundFile(RES_SOUND_ID id) {
    std::string path = SoundMapping::getSoundPath(id);
    // getSoundPath has already logged the unknown id.
    if (path.empty()) {
        return {};
    }
    std::string fullPath = engine::FileSystem::instance().resolve(path);
    if (fullPath.empty()) {
        engine::log("SOUND: not found (%s)", path.c_str());
    }
    return fullPath;
}

engine::AudioEngine& audio() {
    return engine::AudioEngine::instance();
}

} // namespace

SoundManage::SoundManage() {
    for (RES_SOUND_ID id = 0; id < kSoundCount; ++id) {
        std::string file = soundFile(id);
        if (file.empty()) {
            continue;
        }
        // Ids 0 and 1 are the music tracks; a file that cannot be decoded is logged by the engine.
        if (id <= 1) {
            (void)audio().preloadMusic(file);
        } else {
            (void)audio().preloadEffect(file);
        }
    }
}

void SoundManage::playMusic(RES_SOUND_ID id) {
    if (!m_musicOn) {
        m_currMusic = id;
        return;
    }
    // stopMusic sets the current id to -1, so the same track can be started again after it.
    if (id == m_currMusic) {
        return;
    }
    m_currMusic = id;
    audio().stopMusic();
    startMusic();
}

void SoundManage::stopMusic() {
    m_currMusic = -1;
    audio().stopMusic();
}

void SoundManage::setMusicOn(bool on) {
    m_musicOn = on;
    // Switching off leaves m_currMusic alone; that is the track started here.
    if (on && m_currMusic != -1) {
        startMusic();
    } else if (!on && audio().isMusicPlaying()) {
        audio().stopMusic();
    }
    SaveManage::instance()->setBoolSave(SAVE_ID_IS_MUSIC_ON, on);
}

void SoundManage::setSoundOn(bool on) {
    m_soundOn = on;
    // The records outlive switching off; only stopSound removes one.
    for (const auto& [id, handle] : m_loopEffects) {
        if (on) {
            std::string file = soundFile(id);
            if (!file.empty()) {
                audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
            }
        } else {
            audio().stopEffect(handle);
        }
    }
    SaveManage::instance()->setBoolSave(SAVE_ID_IS_SOUND_ON, on);
}

unsigned SoundManage::playSound(RES_SOUND_ID id, bool loop) {
    if (!m_soundOn) {
        return engine::AudioEngine::NoHandle;
    }
    auto recorded = m_loopEffects.find(id);
    // The record alone is no proof that the loop plays, as setSoundOn(false) stops the effect but
    // keeps its handle.
    bool recordedPlays = recorded != m_loopEffects.end() && audio().isEffectPlaying(recorded->second);
    if (loop && recordedPlays) {
        return recorded->second;
    }
    std::string file = soundFile(id);
    if (file.empty()) {
        return engine::AudioEngine::NoHandle;
    }
    // A one-shot play of an id whose loop is recorded sounds alongside it and is not recorded, so
    // stopSound does not reach it.
    unsigned handle = audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    // A record whose effect was stopped by switching sound off is replaced, so the new loop can be stopped.
    if (loop && !recordedPlays && handle != engine::AudioEngine::NoHandle) {
        m_loopEffects[id] = handle;
    }
    return handle;
}

void SoundManage::stopSound(RES_SOUND_ID id) {
    auto recorded = m_loopEffects.find(id);
    if (recorded != m_loopEffects.end()) {
        audio().stopEffect(recorded->second);
        // Without this, setSoundOn(true) would play the stopped effect again.
        m_loopEffects.erase(recorded);
    }
}

void SoundManage::setBackgroundMusicVolume(float volume) {
    audio().setMusicVolume(volume);
}

float SoundManage::getBackgroundMusicVolume() const {
    return audio().getMusicVolume();
}

void SoundManage::setEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}

float SoundManage::getEffectsVolume() const {
    return audio().getEffectsVolume();
}

void SoundManage::startMusic() {
    std::string file = soundFile(m_currMusic);
    // playMusic has already stopped the old track, so an id without a file leaves silence while
    // staying current.
    if (!file.empty()) {
        audio().playMusic(file, true);
    }
}
