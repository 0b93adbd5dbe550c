/*
 * Runs the AudioEngine singleton on SDL's dummy driver and checks its handles, play history,
 * volumes and log lines. Suite set-up writes two 30-second tones into a private folder, and
 * tear-down deletes it. Around each test the fixture calls init and shutdown, and the tests rely
 * on starting with an empty history and full volume. As nothing can be heard, the history serves
 * as the record of what was played and whether it was stopped. A derived fixture names a driver
 * that does not exist, to check the same bookkeeping without a device.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/core/FileSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using engine::AudioEngine;

// A mono 16-bit PCM tone, long enough to be still playing while a test runs.
void writeTone(const std::string& path, double seconds) {
    const uint32_t rate = 22050;
    // At 30 s this gives 30 * 22050 = 661500 samples, or 1323000 bytes of data.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> data(samples);
    for (uint32_t i = 0; i < samples; ++i) {
        // A peak of 8000 stays well inside the 16-bit range of 32767, so the cast cannot overflow.
        data[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    }
    // Writes the bytes in the host's order. WAV fields are little-endian, so these helpers presume
    // a little-endian machine.
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, and the samples add two bytes apiece.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    // The byte rate and the 2-byte frame size below must agree with mono 16-bit samples: 22050 * 2
    // = 44100 bytes per second. A change to the channels or sample width has to touch all these
    // fields.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    out.write(reinterpret_cast<const char*>(data.data()), samples * 2);
}

class AudioEngineTest : public testing::Test {
protected:
    // Runs before the first SetUp, so the driver is chosen before init opens a device. The derived
    // fixture inherits this function, and Google Test calls it again for that suite, which
    // recreates the folder if the earlier suite has deleted it.
    static void SetUpTestSuite() {
        // The headless twin of a sound card: the real mixer code runs, nothing is heard.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // CTest runs every test as its own process in parallel: each gets its own folder.
        s_folder = testing::TempDir() + "audio_engine_test_" + std::to_string(getpid()) + "/";
        // The folder name ends in a slash, so file names are simply appended to it everywhere
        // below.
        std::filesystem::create_directories(s_folder);
        writeTone(s_folder + "tone.wav", 30.0);
        writeTone(s_folder + "other.wav", 30.0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    void SetUp() override { audio().init(); }
    void TearDown() override { audio().shutdown(); }

    static AudioEngine& audio() { return AudioEngine::instance(); }
    static std::string tone() { return s_folder + "tone.wav"; }
    static std::string other() { return s_folder + "other.wav"; }

    [[nodiscard]] size_t countLogLines(const std::string& start) const {
        // rfind with position 0 can match only at the very start of the line, which makes this a
        // prefix test. Callers may leave out the tail of a message.
        return std::count_if(m_log.lines().begin(), m_log.lines().end(),
                             [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }

    static inline std::string s_folder;
    // Being a member, the capture exists before SetUp runs, so it also sees what init logs. The
    // test without a device depends on that.
    support::LogCapture m_log;
};

TEST_F(AudioEngineTest, OpensTheDummyDevice) {
    EXPECT_TRUE(audio().isDeviceOpen());
}

TEST_F(AudioEngineTest, HandlesAreUniqueAndIncreasing) {
    // Starting from NoHandle makes the first comparison check as well that a real handle was
    // returned, since a failed play would not be greater.
    unsigned previous = AudioEngine::NoHandle;
    for (int i = 0; i < 5; ++i) {
        unsigned handle = audio().playEffect(i % 2 ? tone() : other(), true);
        EXPECT_GT(handle, previous);
        previous = handle;
    }
    // Handles keep increasing after effects were stopped and their channels freed.
    audio().stopAllEffects();
    // Numbering must not restart when channels become free; otherwise an old handle could name a
    // new effect.
    EXPECT_GT(audio().playEffect(tone()), previous);
}

TEST_F(AudioEngineTest, StaleHandleDoesNotStopNewerEffectOnSameChannel) {
    unsigned old = audio().playEffect(tone(), true);
    // Frees the channel, so that the next effect can take it over while the test still holds the
    // old handle.
    audio().stopEffect(old);
    unsigned newer = audio().playEffect(other(), true);
    ASSERT_NE(newer, AudioEngine::NoHandle);
    EXPECT_FALSE(audio().isEffectPlaying(old));

    // The second stop with the old handle must match nothing. An engine that remembered only the
    // channel would silence the newer effect here.
    audio().stopEffect(old);

    EXPECT_TRUE(audio().isEffectPlaying(newer));
    ASSERT_EQ(audio().getHistory().size(), 2u);
    EXPECT_TRUE(audio().getHistory()[0].stopped);
    EXPECT_FALSE(audio().getHistory()[1].stopped);
}

TEST_F(AudioEngineTest, HistoryRecordsWhatWasPlayedAndHowItEnded) {
    audio().playMusic(tone(), true);
    unsigned looping = audio().playEffect(other(), true);
    // The tone lasts 30 s, so this one-shot is still running when the history is read and its
    // entry is not marked as stopped.
    unsigned once = audio().playEffect(tone(), false, 1.0f, -0.5f, 0.5f);
    audio().stopEffect(looping);
    // Starting a second track ends the first, which turns the first history entry to stopped
    // without a call to stopMusic.
    audio().playMusic(other(), false);

    struct Expected {
        std::string path;
        bool music;
        bool looped;
        bool stopped;
        unsigned handle;
    };
    // Entries stand in the order of the play calls, with music and effects mixed. Music carries
    // NoHandle, because handles are given to effects only.
    const Expected expected[] = {
        {tone(), true, true, true, AudioEngine::NoHandle}, // replaced by the second track
        {other(), false, true, true, looping},
        {tone(), false, false, false, once},
        {other(), true, false, false, AudioEngine::NoHandle},
    };
    // Must be an ASSERT: the loop below indexes the history by the size of the expected list and
    // would read past the end of a shorter one.
    ASSERT_EQ(audio().getHistory().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const AudioEngine::Play& play = audio().getHistory()[i];
        // Adds the index to failure messages, as the checks in the loop are otherwise the same for
        // all entries.
        SCOPED_TRACE(i);
        EXPECT_EQ(play.path, expected[i].path);
        EXPECT_EQ(play.music, expected[i].music);
        EXPECT_EQ(play.looped, expected[i].looped);
        EXPECT_EQ(play.stopped, expected[i].stopped);
        EXPECT_EQ(play.handle, expected[i].handle);
    }
}

TEST_F(AudioEngineTest, MusicPlaysUntilStopped) {
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().playMusic(tone(), true));
    EXPECT_TRUE(audio().isMusicPlaying());

    // Stopping has to do two things: end the playback state and mark the newest history entry.
    audio().stopMusic();

    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().getHistory().back().stopped);
}

TEST_F(AudioEngineTest, StopAllEffectsStopsEveryPlayingEffect) {
    std::vector<unsigned> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(audio().playEffect(tone(), true));
    }
    audio().stopAllEffects();
    for (unsigned handle : handles) {
        EXPECT_FALSE(audio().isEffectPlaying(handle)) << handle;
    }
    for (const AudioEngine::Play& play : audio().getHistory()) {
        EXPECT_TRUE(play.stopped) << play.handle;
    }
}

TEST_F(AudioEngineTest, PausedEffectsAndMusicResumeWithTheirHandles) {
    unsigned handle = audio().playEffect(tone(), true);
    audio().playMusic(other(), true);

    audio().pauseAll();
    // A paused effect still counts as playing: it keeps its handle and can be stopped by it later.
    EXPECT_TRUE(audio().isEffectPlaying(handle));
    audio().resumeAll();

    EXPECT_TRUE(audio().isEffectPlaying(handle));
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopEffect(handle);
    EXPECT_FALSE(audio().isEffectPlaying(handle));
}

TEST_F(AudioEngineTest, VolumesAreClampedToUnitRange) {
    struct Case {
        float set;
        float expected;
    };
    // Values inside 0 to 1 pass unchanged, both limits included; -0.5 becomes 0 and 3 becomes 1.
    const Case cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {3.0f, 1.0f}};
    // Keeps an effect running so that the volume changes below meet a busy channel.
    audio().playEffect(tone(), true, 1.0f, 0.0f, 0.5f);
    for (const Case& c : cases) {
        audio().setMusicVolume(c.set);
        audio().setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio().getMusicVolume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.expected) << c.set;
    }
}

TEST_F(AudioEngineTest, ShutdownRestoresFullVolume) {
    audio().setMusicVolume(0.3f);
    audio().setEffectsVolume(0.4f);
    audio().shutdown();
    // The test has shut the engine down itself, so it starts it again before reading the volumes
    // and leaves it running for TearDown.
    audio().init();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
}

TEST_F(AudioEngineTest, MissingFileIsLoggedAndPlaysNothing) {
    const std::string missing = s_folder + "missing.ogg";

    EXPECT_EQ(audio().playEffect(missing), AudioEngine::NoHandle);
    EXPECT_FALSE(audio().playMusic(missing, true));
    EXPECT_FALSE(audio().preloadEffect(missing));
    EXPECT_FALSE(audio().preloadMusic(missing));

    // Four calls, four lines: playing and preloading, for effects and for music, report a missing
    // file in the same words.
    EXPECT_EQ(countLogLines("AUDIO: not found (" + missing + ")"), 4u);
    EXPECT_TRUE(audio().getHistory().empty());
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(AudioEngineTest, FileThatIsNotSoundIsLoggedAndPlaysNothing) {
    const std::string text = s_folder + "notes.ogg";
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the engine opens it.
    std::ofstream(text) << "not a sound";

    EXPECT_EQ(audio().playEffect(text), AudioEngine::NoHandle);
    EXPECT_FALSE(audio().playMusic(text, false));
    // A sound that fails to decode leaves no history entry, so the history lists only plays that
    // were accepted.
    EXPECT_TRUE(audio().getHistory().empty());
    EXPECT_EQ(countLogLines("AUDIO: cannot decode (" + text + ")"), 2u);
}

TEST_F(AudioEngineTest, EffectsBeyondTheChannelCountGetNoHandle) {
    // The effects loop, so none can finish and give its channel back while the rest are being
    // started.
    for (int i = 0; i < AudioEngine::ChannelCount; ++i) {
        ASSERT_NE(audio().playEffect(tone(), true), AudioEngine::NoHandle) << i;
    }
    EXPECT_EQ(audio().playEffect(tone(), true), AudioEngine::NoHandle);
    // The front entry is the first effect started. Stopping it frees one channel, which is enough
    // for the next play to succeed.
    audio().stopEffect(audio().getHistory().front().handle);
    EXPECT_NE(audio().playEffect(tone(), true), AudioEngine::NoHandle);
}

TEST_F(AudioEngineTest, RelativePathsAreResolvedThroughTheSearchPaths) {
    engine::FileSystem& files = engine::FileSystem::instance();
    // The search paths belong to a process-wide singleton, so the old list is put back at the end.
    // The checks between are EXPECTs, which do not leave the test before that happens.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({s_folder});

    EXPECT_TRUE(audio().preloadEffect("tone.wav"));
    EXPECT_NE(audio().playEffect("tone.wav"), AudioEngine::NoHandle);
    EXPECT_TRUE(audio().playMusic("other.wav", true));
    // The history keeps the path as the caller wrote it, not the full path that was found.
    EXPECT_EQ(audio().getHistory().front().path, "tone.wav");

    files.setSearchPaths(saved);
}

TEST_F(AudioEngineTest, DecodesTheGameSounds) {
    // The tests run in the build folder, where the assets target builds assets/.
    const char* assets = std::getenv("MAKEOVER_ASSETS");
    // The folder comes from the environment variable when it is set, otherwise from "assets" under
    // the working directory.
    const std::string sounds = std::filesystem::absolute(assets ? assets : "assets").string() + "/res/Sound/android/";

    EXPECT_TRUE(audio().preloadMusic(sounds + "music_game.ogg"));
    EXPECT_TRUE(audio().preloadEffect(sounds + "effect_dianji.ogg"));
    EXPECT_TRUE(audio().preloadEffect(sounds + "cn/hi.ogg"));
}

class AudioEngineSilentTest : public AudioEngineTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which calls init; changed later, the driver name would
        // miss the opening of the device.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        AudioEngineTest::SetUp();
    }

    void TearDown() override {
        // Shut down first, then restore the driver, so that later tests in the same process open
        // the dummy device again.
        AudioEngineTest::TearDown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(AudioEngineSilentTest, KeepsTheBookkeepingWithoutADevice) {
    EXPECT_FALSE(audio().isDeviceOpen());
    // This line was logged by init during SetUp, before the test body began.
    EXPECT_EQ(countLogLines("AUDIO: cannot open the audio device"), 1u);

    unsigned looping = audio().playEffect(tone(), true);
    // With no device there is nothing to time a one-shot, so it gets a handle but counts as
    // finished at once. The looping effect and the music count as playing until they are stopped.
    unsigned once = audio().playEffect(tone());
    audio().playMusic(other(), true);

    EXPECT_GT(once, looping);
    EXPECT_TRUE(audio().isEffectPlaying(looping));
    EXPECT_FALSE(audio().isEffectPlaying(once));
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopEffect(looping);
    audio().stopMusic();
    EXPECT_FALSE(audio().isEffectPlaying(looping));
    EXPECT_FALSE(audio().isMusicPlaying());
    ASSERT_EQ(audio().getHistory().size(), 3u);
    EXPECT_TRUE(audio().getHistory()[0].stopped);
    EXPECT_TRUE(audio().getHistory()[2].stopped);
    // The file is still looked up without a device, so a missing sound is refused here too.
    EXPECT_EQ(audio().playEffect(s_folder + "missing.ogg"), AudioEngine::NoHandle);
}

} // namespace
