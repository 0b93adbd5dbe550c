/*
 * Plays one music track and up to ChannelCount effects through SDL_mixer, or only keeps the books
 * while no device is open. A play call resolves the path, takes the sound from a cache keyed by
 * full path or decodes it, starts it and records it in the history. An effect gets the first idle
 * channel, and its handle is stored in that channel's slot so later calls can find it. What is
 * playing is asked of the mixer when m_open is set, and otherwise read from the engine's own
 * fields.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

constexpr int SampleRate = 44100;
constexpr int OutputChannels = 2;
// 1024 sample frames at 44100 Hz last about 23 ms, which is the step in which audio is mixed.
constexpr int BufferSamples = 1024;

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 0.3 gives 38 (38.4 rounded).
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(clampUnit(volume) * MIX_MAX_VOLUME));
}

} // namespace

// Owns the mixer objects: an entry lives until its unload call or freeAll(). Filled only while the
// device is open, so in silent mode both maps stay empty.
struct AudioEngine::Decoded {
    std::map<std::string, Mix_Chunk*> effects;
    std::map<std::string, Mix_Music*> music;
    Mix_Music* playing = nullptr;

    Mix_Chunk* effect(const std::string& path, const std::string& fullPath) {
        auto found = effects.find(fullPath);
        if (found != effects.end()) {
            return found->second;
        }
        // The file is closed here rather than by the mixer, which forgets to when it cannot decode it.
        SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
        Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
        if (file) {
            SDL_RWclose(file);
        }
        // A failure is not cached, so the next request tries the file again. Mix_GetError() is
        // SDL_GetError(), so it also covers a file that could not be opened.
        if (!chunk) {
            log("AUDIO: cannot decode (%s): %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        return effects[fullPath] = chunk;
    }

    Mix_Music* track(const std::string& path, const std::string& fullPath) {
        auto found = music.find(fullPath);
        if (found != music.end()) {
            return found->second;
        }
        Mix_Music* loaded = Mix_LoadMUS(fullPath.c_str());
        if (!loaded) {
            log("AUDIO: cannot decode (%s): %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        return music[fullPath] = loaded;
    }

    void freeAll() {
        // Playback stops first, so that nothing being freed is still in use.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [fullPath, chunk] : effects) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [fullPath, track] : music) {
            Mix_FreeMusic(track);
        }
        effects.clear();
        music.clear();
        playing = nullptr;
    }
};

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : m_decoded(std::make_unique<Decoded>()) {}

AudioEngine::~AudioEngine() {
    shutdown();
}

bool AudioEngine::init() {
    if (m_initialised) {
        return m_open;
    }
    // Set before the attempt, so a failed open is not repeated until shutdown() clears it; further
    // calls just return m_open.
    m_initialised = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AUDIO: cannot open the audio device: %s; running silently", SDL_GetError());
        return false;
    }
    // A missing Ogg decoder is only logged; the device still opens.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log("AUDIO: no Ogg Vorbis decoder: %s", Mix_GetError());
    }
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, OutputChannels, BufferSamples) != 0) {
        log("AUDIO: cannot open the audio device: %s; running silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Mixer channel numbers also index m_channels, so both need the same count.
    Mix_AllocateChannels(ChannelCount);
    m_open = true;
    // Carries over a volume set before the device was open. Effect channels get theirs at each
    // play.
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    return true;
}

void AudioEngine::shutdown() {
    if (m_open) {
        // Chunks and tracks have to be freed while the mixer is still open.
        m_decoded->freeAll();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // m_nextHandle is not reset, so a handle from before the shutdown does not match an effect
    // started after it.
    m_channels = {};
    m_history.clear();
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
    m_initialised = false;
    m_open = false;
    m_musicPlaying = false;
}

std::string AudioEngine::resolve(const std::string& path) const {
    std::string fullPath = FileSystem::instance().resolve(path);
    if (fullPath.empty()) {
        log("AUDIO: not found (%s)", path.c_str());
    }
    return fullPath;
}

bool AudioEngine::preloadMusic(const std::string& path) {
    std::string fullPath = resolve(path);
    // Without a device nothing is decoded, and a file that is found counts as preloaded.
    return !fullPath.empty() && (!m_open || m_decoded->track(path, fullPath));
}

bool AudioEngine::preloadEffect(const std::string& path) {
    std::string fullPath = resolve(path);
    return !fullPath.empty() && (!m_open || m_decoded->effect(path, fullPath));
}

void AudioEngine::unloadMusic(const std::string& path) {
    // Cache keys are never empty, so a path that does not resolve is simply not in the map.
    auto found = m_decoded->music.find(FileSystem::instance().resolve(path));
    if (found == m_decoded->music.end()) {
        return;
    }
    // Going through stopMusic() marks the play in the history and keeps `playing` from pointing at
    // a freed track.
    if (found->second == m_decoded->playing) {
        stopMusic();
    }
    Mix_FreeMusic(found->second);
    m_decoded->music.erase(found);
}

void AudioEngine::unloadEffect(const std::string& path) {
    auto found = m_decoded->effects.find(FileSystem::instance().resolve(path));
    if (found == m_decoded->effects.end()) {
        return;
    }
    // The mixer halts every channel that still plays the chunk before freeing it.
    Mix_FreeChunk(found->second);
    m_decoded->effects.erase(found);
}

bool AudioEngine::playMusic(const std::string& path, bool loop) {
    std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        return false;
    }
    // Asked before Mix_PlayMusic(), after which the mixer would report the new track.
    bool replacing = isMusicPlaying();
    if (m_open) {
        Mix_Music* track = m_decoded->track(path, fullPath);
        if (!track) {
            return false;
        }
        // The mixer counts plays in all: 1 is once, -1 forever.
        if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
            log("AUDIO: cannot play (%s): %s", path.c_str(), Mix_GetError());
            return false;
        }
        m_decoded->playing = track;
    }
    // The old play is marked before record() adds the new one: music plays share NoHandle, and
    // markStopped() takes the newest match.
    if (replacing) {
        markStopped(true, NoHandle);
    }
    m_musicPlaying = true;
    record(path, true, loop, NoHandle);
    return true;
}

void AudioEngine::stopMusic() {
    // Marked before the halt, since afterwards the mixer reports no music. Music that ran to its
    // end by itself stays unmarked.
    if (isMusicPlaying()) {
        markStopped(true, NoHandle);
    }
    if (m_open) {
        Mix_HaltMusic();
        m_decoded->playing = nullptr;
    }
    m_musicPlaying = false;
}

bool AudioEngine::isMusicPlaying() const {
    // With a device, paused music still counts as playing.
    return m_open ? Mix_PlayingMusic() != 0 : m_musicPlaying;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        return NoHandle;
    }
    Mix_Chunk* chunk = nullptr;
    if (m_open && !(chunk = m_decoded->effect(path, fullPath))) {
        return NoHandle;
    }
    int channel = 0;
    // The first idle channel wins. In silent mode a one-shot never looks busy, so the next effect
    // may take its slot, while a looping one holds its own.
    while (channel < ChannelCount && isChannelBusy(channel)) {
        ++channel;
    }
    if (channel == ChannelCount) {
        log("AUDIO: cannot play (%s): all %d channels are busy", path.c_str(), ChannelCount);
        return NoHandle;
    }
    Channel& slot = m_channels[channel];
    // Filled before applyChannelVolume(), which reads the gain from this slot.
    slot = {m_nextHandle, clampUnit(gain), loop};
    if (m_open) {
        // Volume and panning are set before the channel starts, so no sample plays at the old ones.
        applyChannelVolume(channel);
        float side = std::clamp(pan, -1.0f, 1.0f);
        // Panning only turns the far side down: pan 0.5 gives left 128 and right 255, pan 0 gives
        // 255 on both.
        auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - side)));
        auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + side)));
        Mix_SetPanning(channel, left, right);
        // For a channel the mixer counts repeats: 0 is once, -1 forever.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            log("AUDIO: cannot play (%s): %s", path.c_str(), Mix_GetError());
            slot = {};
            return NoHandle;
        }
    }
    record(path, false, loop, m_nextHandle);
    return m_nextHandle++;
}

bool AudioEngine::isChannelBusy(int channel) const {
    // Without a device a one-shot effect is over at once, and a looping one lasts until it is stopped.
    const Channel& slot = m_channels[channel];
    return m_open ? Mix_Playing(channel) != 0 : slot.handle != NoHandle && slot.looped;
}

int AudioEngine::findChannel(unsigned handle) const {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // A slot keeps its handle after its effect has run out, so the busy check is what makes an
        // ended effect count as gone.
        if (handle != NoHandle && m_channels[channel].handle == handle && isChannelBusy(channel)) {
            return channel;
        }
    }
    return -1;
}

void AudioEngine::stopEffect(unsigned handle) {
    int channel = findChannel(handle);
    if (channel < 0) {
        return;
    }
    if (m_open) {
        Mix_HaltChannel(channel);
    }
    m_channels[channel] = {};
    markStopped(false, handle);
}

void AudioEngine::stopAllEffects() {
    for (const Channel& slot : m_channels) {
        // Empty and ended slots fall through, as findChannel() rejects them. The handle is passed
        // by value, so stopEffect() can clear the slot it came from.
        stopEffect(slot.handle);
    }
}

bool AudioEngine::isEffectPlaying(unsigned handle) const {
    return findChannel(handle) >= 0;
}

void AudioEngine::pauseAll() {
    if (m_open) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void AudioEngine::resumeAll() {
    if (m_open) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = clampUnit(volume);
    if (m_open) {
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampUnit(volume);
    // Reaches effects already playing; idle channels are set again when they next play.
    for (int channel = 0; channel < ChannelCount; ++channel) {
        applyChannelVolume(channel);
    }
}

void AudioEngine::applyChannelVolume(int channel) const {
    if (m_open) {
        // The two factors multiply: gain 0.5 at effects volume 0.5 is 0.25, or 32 of 128.
        Mix_Volume(channel, mixerVolume(m_channels[channel].gain * m_effectsVolume));
    }
}

void AudioEngine::record(const std::string& path, bool music, bool looped, unsigned handle) {
    // Makes room first, so the history never grows past HistoryLength; a dropped play can no
    // longer be marked as stopped.
    if (m_history.size() == HistoryLength) {
        m_history.pop_front();
    }
    m_history.push_back({path, music, looped, false, handle});
}

void AudioEngine::markStopped(bool music, unsigned handle) {
    // Searches from the newest play back, because only the latest music entry can be the one
    // playing. No match changes nothing.
    auto play = std::find_if(m_history.rbegin(), m_history.rend(),
                             [&](const Play& p) { return p.music == music && p.handle == handle; });
    if (play != m_history.rend()) {
        play->stopped = true;
    }
}

} // namespace engine
