#pragma once

#include "Platform/SoundMapping.h"
#include "Sup/Singleton.h"

#include "engine/core/RefCounted.h"

#include <map>

// Plays the game's music and effects by sound id under two switches, which start on at every launch and are
// stored when changed. Remembers the music that should play, so switching music back on resumes it, and the
// looping effects by id, so each can be stopped. Main thread only.
class SoundManage : public sup::Singleton<SoundManage, engine::RefCounted> {
public:
    // Preloads both music tracks and every effect of the table chosen now.
    SoundManage();

    // Nothing restarts when id is already the current music; with music off id is only remembered.
    void playMusic(RES_SOUND_ID id);
    // Forgets the current music.
    void stopMusic();
    void setMusicOn(bool on);
    // Off stops the recorded looping effects; on plays each of them once.
    void setSoundOn(bool on);
    [[nodiscard]] bool isMusicOn() const { return m_musicOn; }
    [[nodiscard]] bool isSoundOn() const { return m_soundOn; }

    // The effect's handle, or engine::AudioEngine::NoHandle when sound is off or the id has no file. A
    // looping effect is recorded under its id; while it still plays, a second looping play of the same id
    // answers its handle instead of starting a copy that nothing could stop.
    unsigned playSound(RES_SOUND_ID id, bool loop);
    // Stops and forgets the recorded looping effect of id, if there is one.
    void stopSound(RES_SOUND_ID id);

    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] float getBackgroundMusicVolume() const;
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const;

    [[nodiscard]] RES_SOUND_ID getCurrentMusic() const { return m_currMusic; }

private:
    void startMusic();

    bool m_musicOn = true;
    bool m_soundOn = true;
    RES_SOUND_ID m_currMusic = -1;
    std::map<RES_SOUND_ID, unsigned> m_loopEffects;
};
