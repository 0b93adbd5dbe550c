#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>

namespace engine {

// Background music and sound effects over SDL2_mixer: 44.1 kHz stereo, 32 effect channels. Paths are looked
// up through FileSystem::resolve. When no audio device opens, the engine runs silently with the same
// bookkeeping (handles, history, volumes), so the game behaves alike with or without a sound card; before
// init() it is silent too. Volumes and gains are 0..1, pan is -1 (left) .. 1 (right). Main thread only.
class AudioEngine {
public:
    static constexpr int ChannelCount = 32;
    static constexpr unsigned NoHandle = 0;
    static constexpr size_t HistoryLength = 1000;

    // One play call, as tests read it back. `stopped` means stopped by a call, not run to its end.
    struct Play {
        std::string path;
        bool music = false;
        bool looped = false;
        bool stopped = false;
        unsigned handle = NoHandle; // effects only
    };

    [[nodiscard]] static AudioEngine& instance();

    // Opens the device; false (logged once) when it cannot, and the engine then runs silently.
    bool init();
    // Stops everything, frees what was loaded and closes the device; volumes and the history start over.
    void shutdown();
    [[nodiscard]] bool isDeviceOpen() const { return m_open; }

    // Decodes a file ahead of its first play. False (logged) when it is missing or cannot be decoded.
    [[nodiscard]] bool preloadMusic(const std::string& path);
    [[nodiscard]] bool preloadEffect(const std::string& path);
    void unloadMusic(const std::string& path);
    void unloadEffect(const std::string& path);

    // Replaces the current music; `loop` repeats it until stopped.
    bool playMusic(const std::string& path, bool loop);
    void stopMusic();
    [[nodiscard]] bool isMusicPlaying() const;

    // A handle that is never reused, so stopping an old handle cannot stop a newer effect on the same
    // channel; NoHandle when the file is missing or every channel is busy. Pitch is not supported: the
    // game always passes 1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Does nothing when the effect has ended or was stopped already.
    void stopEffect(unsigned handle);
    void stopAllEffects();
    [[nodiscard]] bool isEffectPlaying(unsigned handle) const;

    // For the application going to the background and back.
    void pauseAll();
    void resumeAll();

    void setMusicVolume(float volume);
    [[nodiscard]] float getMusicVolume() const { return m_musicVolume; }
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const { return m_effectsVolume; }

    // The last HistoryLength plays, oldest first.
    [[nodiscard]] const std::deque<Play>& getHistory() const { return m_history; }
    void clearHistory() { m_history.clear(); }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    struct Channel {
        unsigned handle = NoHandle;
        float gain = 1.0f;
        bool looped = false;
    };
    struct Decoded; // the SDL_mixer objects, by full path

    AudioEngine();
    ~AudioEngine();

    [[nodiscard]] std::string resolve(const std::string& path) const;
    [[nodiscard]] bool isChannelBusy(int channel) const;
    [[nodiscard]] int findChannel(unsigned handle) const;
    void record(const std::string& path, bool music, bool looped, unsigned handle);
    void markStopped(bool music, unsigned handle);
    void applyChannelVolume(int channel) const;

    std::unique_ptr<Decoded> m_decoded;
    std::array<Channel, ChannelCount> m_channels{};
    std::deque<Play> m_history;
    unsigned m_nextHandle = 1;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    bool m_initialised = false;
    bool m_open = false;
    bool m_musicPlaying = false; // silent mode's stand-in for the mixer's own state
};

} // namespace engine
