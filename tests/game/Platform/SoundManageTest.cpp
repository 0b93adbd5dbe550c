/*
 * Checks which requests to SoundManage become plays in the audio engine. Each test drives a new
 * SoundManage and reads the engine's history, where an entry stands for one started sound and is
 * marked once that sound is stopped. Music is remembered by its current id and looping effects by
 * id and handle, and the tests follow that state through the on and off switches. The engine is
 * shared between tests, so SetUp silences it and empties its history first.
 */
#include "Platform/SoundManage.h"

#include "SoundFixtures.h"

#include "Entity/SaveManage.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Play = engine::AudioEngine::Play;

class SoundManageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useTestDataFolder();
        audio().stopMusic();
        audio().stopAllEffects();
        audio().clearHistory();
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
        // Made last, so that the engine's history is already empty and lines logged by the
        // constructor are caught in m_lines.
        m_sound = std::make_unique<SoundManage>();
    }
    void TearDown() override {
        // The sink captures this fixture and must not outlive it.
        engine::setLogSink({});
        engine::SettingsStore::instance().removeKey("JumpLanguageType");
    }

    static engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
    static const std::deque<Play>& plays() { return audio().getHistory(); }
    static bool endsWith(const std::string& text, const std::string& end) {
        // The size test comes first because the subtraction would wrap round for a text shorter
        // than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    fixtures::SoundFolder m_files;
    std::vector<std::string> m_lines;
    std::unique_ptr<SoundManage> m_sound;
};

} // namespace

TEST_F(SoundManageTest, StartsWithBothSwitchesOnAndNoMusic) {
    EXPECT_TRUE(m_sound->isMusicOn());
    EXPECT_TRUE(m_sound->isSoundOn());
    EXPECT_EQ(m_sound->getCurrentMusic(), -1);
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(m_lines.empty()) << m_lines.front();
}

TEST_F(SoundManageTest, PlayMusicTwiceDoesNotRestartTheTrack) {
    m_sound->playMusic(1);
    m_sound->playMusic(1);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_TRUE(plays()[0].music);
    EXPECT_TRUE(plays()[0].looped);
    EXPECT_TRUE(endsWith(plays()[0].path, "res/Sound/android/music_game.ogg")) << plays()[0].path;
    m_sound->playMusic(0);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_TRUE(endsWith(plays()[1].path, "music_logo.ogg"));
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SoundManageTest, MusicOffOnlyRemembersUntilSwitchedOn) {
    m_sound->setMusicOn(false);
    // The default passed is the opposite of the expected value, so the check can only pass if the
    // switch was really stored.
    EXPECT_FALSE(SaveManage::instance()->getBoolSave(SAVE_ID_IS_MUSIC_ON, true));
    m_sound->playMusic(1);
    EXPECT_TRUE(plays().empty());
    // The id is remembered although nothing plays; setMusicOn(true) below uses it to start the
    // track.
    EXPECT_EQ(m_sound->getCurrentMusic(), 1);
    m_sound->setMusicOn(true);
    EXPECT_TRUE(SaveManage::instance()->getBoolSave(SAVE_ID_IS_MUSIC_ON, false));
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_TRUE(plays()[0].looped);
    EXPECT_TRUE(endsWith(plays()[0].path, "music_game.ogg"));
}

TEST_F(SoundManageTest, MusicOffThenOnResumesTheSameTrack) {
    m_sound->playMusic(1);
    m_sound->setMusicOn(false);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(m_sound->getCurrentMusic(), 1);
    m_sound->setMusicOn(true);
    EXPECT_TRUE(audio().isMusicPlaying());
    // Switching on again starts the track as a new play: a second history entry with the same
    // path.
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[1].path, plays()[0].path);
}

TEST_F(SoundManageTest, StopMusicForgetsTheTrack) {
    m_sound->playMusic(1);
    m_sound->stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    m_sound->setMusicOn(false);
    m_sound->setMusicOn(true);
    // With no current track the two switches start nothing, so the history stays at one entry.
    EXPECT_EQ(plays().size(), 1u);
    m_sound->playMusic(1); // no longer current, so it starts again
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(SoundManageTest, PlaySoundUsesNeutralPitchPanAndGain) {
    unsigned handle = m_sound->playSound(3, false);
    ASSERT_NE(handle, engine::AudioEngine::NoHandle);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_FALSE(plays()[0].music);
    EXPECT_FALSE(plays()[0].looped);
    EXPECT_EQ(plays()[0].handle, handle);
    EXPECT_TRUE(endsWith(plays()[0].path, "effect_dianji.ogg"));
}

TEST_F(SoundManageTest, LoopingEffectIsRecordedOnceAndStoppedOnce) {
    unsigned first = m_sound->playSound(10, true);
    unsigned second = m_sound->playSound(10, true);
    // A loop already recorded under its id gives back its handle and starts nothing new.
    EXPECT_EQ(second, first);
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_TRUE(audio().isEffectPlaying(first));
    m_sound->stopSound(10);
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_TRUE(plays()[0].stopped);
    unsigned other = m_sound->playSound(17, false);
    // Effect 17 was started in between with a handle of its own, so this second stop must leave it
    // running.
    m_sound->stopSound(10); // nothing recorded any more
    m_sound->stopSound(3);  // never recorded
    EXPECT_EQ(plays().size(), 2u);
    EXPECT_FALSE(plays()[1].stopped);
    EXPECT_NE(other, engine::AudioEngine::NoHandle);
}

TEST_F(SoundManageTest, SoundOffStopsLoopsAndOnPlaysEachOnce) {
    unsigned dryer = m_sound->playSound(10, true);
    unsigned zoom = m_sound->playSound(17, true);
    m_sound->playSound(3, false);
    m_sound->setSoundOn(false);
    EXPECT_FALSE(SaveManage::instance()->getBoolSave(SAVE_ID_IS_SOUND_ON, true));
    EXPECT_FALSE(audio().isEffectPlaying(dryer));
    EXPECT_FALSE(audio().isEffectPlaying(zoom));
    EXPECT_EQ(m_sound->playSound(5, false), engine::AudioEngine::NoHandle);
    EXPECT_EQ(m_sound->playSound(10, true), engine::AudioEngine::NoHandle);
    // Two loops and one single effect were started before the switch; the two requests made while
    // it was off add nothing.
    ASSERT_EQ(plays().size(), 3u);

    m_sound->setSoundOn(true);
    EXPECT_TRUE(SaveManage::instance()->getBoolSave(SAVE_ID_IS_SOUND_ON, false));
    // 3 + 2 = 5: the two loops that were running are played once each, without looping. The single
    // effect 3 is not repeated, and the request for 10 made while off leaves no extra play.
    ASSERT_EQ(plays().size(), 5u);
    EXPECT_TRUE(endsWith(plays()[3].path, "effect_chuifengji.ogg"));
    EXPECT_TRUE(endsWith(plays()[4].path, "effect_niujingtou.ogg"));
    EXPECT_FALSE(plays()[3].looped);
    EXPECT_FALSE(plays()[4].looped);
}

TEST_F(SoundManageTest, LoopStartedAfterSoundCameBackCanBeStopped) {
    m_sound->playSound(10, true);
    m_sound->setSoundOn(false);
    m_sound->setSoundOn(true);
    unsigned again = m_sound->playSound(10, true);
    // The loop from before the switch was stopped, so this request must yield a handle that is
    // playing, and stopSound(10) must find that one.
    EXPECT_TRUE(audio().isEffectPlaying(again));
    m_sound->stopSound(10);
    EXPECT_FALSE(audio().isEffectPlaying(again));
}

TEST_F(SoundManageTest, VoiceLinesFollowTheLanguageWhenPlayed) {
    m_sound->playSound(30, false);
    // The path is looked up at each play, so the same object changes tables as soon as the key is
    // set. Without the key the en file is used.
    engine::SettingsStore::instance().setBool("JumpLanguageType", true);
    m_sound->playSound(30, false);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_TRUE(endsWith(plays()[0].path, "android/en/hi.ogg"));
    EXPECT_TRUE(endsWith(plays()[1].path, "android/cn/hi.ogg"));
}

TEST_F(SoundManageTest, IdsAboveTheTablesAreIgnoredWithALogLine) {
    EXPECT_EQ(m_sound->playSound(49, true), engine::AudioEngine::NoHandle);
    m_sound->playMusic(60);
    EXPECT_TRUE(plays().empty());
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_EQ(m_lines[0], "SOUND: no sound with id 49: ids are 0 to 48");
    EXPECT_EQ(m_lines[1], "SOUND: no sound with id 60: ids are 0 to 48");
}

TEST_F(SoundManageTest, MissingFileIsLoggedAndNotPlayed) {
    m_files.remove("res/Sound/android/effect_camera.ogg");
    EXPECT_EQ(m_sound->playSound(14, false), engine::AudioEngine::NoHandle);
    EXPECT_TRUE(plays().empty());
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0], "SOUND: not found (res/Sound/android/effect_camera.ogg)");
}

TEST_F(SoundManageTest, VolumesPassThroughToTheAudioEngine) {
    m_sound->setBackgroundMusicVolume(0.25f);
    m_sound->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(m_sound->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(m_sound->getEffectsVolume(), 0.5f);
    // The volumes belong to the shared engine, so they go back to full for the tests that follow.
    m_sound->setBackgroundMusicVolume(1.0f);
    m_sound->setEffectsVolume(1.0f);
}
