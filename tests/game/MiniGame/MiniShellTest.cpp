/*
 * Walks through the mini-game world around the games themselves: loading screen, list, preview and
 * the way back to the caller. enterList brings a test to the list, and the tests then tap or press
 * back and check the running scene and the result handed to the callback. That result depends on
 * the stored flag HAS_RUN_MINIGAME, which entering the world clears. Leaving goes through the
 * toolkit, which also lets go of the sheets and sounds, so several tests call it directly. Further
 * tests cover the sound table, the time text and the short disabling of a widget.
 */
#include "MiniFixture.h"

#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGamePreview.h"
#include "MiniGame/MiniLoadingLayer.h"

#include "host/HostBridge.h"
#include "support/RecordingHost.h"

#include "engine/anim/ArmatureLibrary.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using mini::MiniTest;

namespace {

class MiniShellTest : public MiniTest {
protected:
    // Enters the world as the game does and waits out the loading screen; the result is kept for the test
    // instead of settled.
    void enterList() {
        SceneManager::instance()->gotoMinigame();
        // Set after gotoMinigame so that this callback is the one in place when the list is left.
        // Set earlier, it could be replaced on entry.
        tools()->SetResultCallback([this](int result) { m_result = result; });
        support::runFrames(1);
        ASSERT_NE(support::runningChild<MiniLoadingLayer>(), nullptr);
        // The loading screen lasts about three seconds; the extra tenth makes sure that the list
        // has taken its place.
        runSeconds(3.1f);
        ASSERT_NE(support::runningChild<MiniGame>(), nullptr);
    }
};

} // namespace

TEST_F(MiniShellTest, TheLoadingScreenCountsItsDotsThenOpensTheList) {
    engine::SettingsStore::instance().setBool("HAS_RUN_MINIGAME", true);
    SceneManager::instance()->gotoMinigame();
    // The flag was set to true first and the default is true as well, so only a false written on
    // entry can pass.
    EXPECT_FALSE(engine::SettingsStore::instance().getBool("HAS_RUN_MINIGAME", true));
    support::runFrames(1);
    auto* loading = support::runningChild<MiniLoadingLayer>();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->getDots().size(), 3u);
    const auto shown = [loading] {
        int count = 0;
        for (engine::Node* dot : loading->getDots()) {
            count += dot->isVisible() ? 1 : 0;
        }
        return count;
    };
    // One tick every 0.2 s shows 0, 1, 2, 3 dots in turn.
    std::vector<int> counts;
    // Twelve frames are one tick of 0.2 s. The fifth tick shows that the count goes back to 0
    // after three dots.
    for (int tick = 0; tick < 5; ++tick) {
        support::runFrames(12);
        counts.push_back(shown());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 0}));
    runSeconds(2.0f);
    EXPECT_NE(support::runningChild<MiniGame>(), nullptr);
}

TEST_F(MiniShellTest, TheLoadingPictureMakesRoomForANativeAd) {
    for (const bool loaded : {false, true}) {
        // The hook is in place before the scene is created, since the layer places its picture on
        // the answer. With an ad loaded the picture sits at a quarter of the window's height,
        // otherwise at half.
        tools()->isNativeAdLoadedHook = [loaded] { return loaded; };
        engine::Stage::instance().replace(MiniLoadingLayer::createScene());
        support::runFrames(1);
        engine::Node* picture = onScreen("Image_Loading");
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getPosition().y,
                        engine::Stage::instance().getWindowSize().height * (loaded ? 0.25f : 0.5f));
    }
}

TEST_F(MiniShellTest, TheListShowsTheThreeGamesInTheFirstRowOnly) {
    enterList();
    const float width = engine::Stage::instance().getWindowSize().width;
    const char* pictures[] = {"HitMouse/mini_game_hitmouse.png", "FindCat/mini_game_findcat.png",
                              "Fishing/mini_game_fishingt.png"};
    const float places[] = {0.2f, 0.5f, 0.8f};
    auto* list = onScreen<engine::ui::ListView>("ListView_Items");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 3u);
    for (int column = 0; column < 3; ++column) {
        auto* item = findIn<engine::ui::ImageView>(list->getItem(0), "Item_" + std::to_string(column + 1));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTextureName(), std::string("Minigames_en/") + pictures[column]);
        // Names count from 1 and tags from 0: Item_3 carries tag 2, the index its preview is
        // expected to report.
        EXPECT_EQ(item->getTag(), column);
        EXPECT_FLOAT_EQ(item->getWorldPosition().x, width * places[column]);
    }
    // The list has three rows, but the second and third hold no game picture.
    for (std::size_t row = 1; row < 3; ++row) {
        EXPECT_EQ(findIn(list->getItem(row), "Item_1"), nullptr);
    }
    EXPECT_FALSE(onScreen("Image_CoinBg")->isVisible());
}

TEST_F(MiniShellTest, LeavingTheListAtOnceReportsThatNoGameWasPlayed) {
    enterList();
    tapNode("Button_Close");
    // The result is 2 while HAS_RUN_MINIGAME is false and 0 once it is true. It arrives with the
    // tap itself; the scene below is back only after the next frame.
    EXPECT_EQ(m_result, 2);
    support::runFrames(1);
    EXPECT_EQ(running(), m_scene);
}

TEST_F(MiniShellTest, LeavingAfterAGameWasStartedReportsIt) {
    enterList();
    // Must come after enterList, because entering the world sets the flag to false.
    engine::SettingsStore::instance().setBool("HAS_RUN_MINIGAME", true);
    pressBack();
    EXPECT_EQ(m_result, 0);
    support::runFrames(1);
    EXPECT_EQ(running(), m_scene);
}

TEST_F(MiniShellTest, LeavingTwiceSettlesOnce) {
    enterList();
    tapNode("Button_Close");
    // Emptied so that a second report would show. The first leave has used up the callback, so the
    // 1 must not arrive.
    m_result.reset();
    tools()->returnGameMainScene(1);
    EXPECT_FALSE(m_result.has_value());
}

TEST_F(MiniShellTest, AListPictureOpensItsPreviewAndBackReturnsToTheList) {
    enterList();
    tapNode("Item_3");
    support::runFrames(1);
    auto* preview = support::runningChild<MiniGamePreview>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getIndex(), 2);
    EXPECT_EQ(onScreen<engine::ui::ImageView>("Image_Game")->getTextureName(),
              "Minigames_en/Fishing/mini_preview_fishing.png");
    EXPECT_EQ(onScreen<engine::ui::ImageView>("Image_Name_Title")->getTextureName(),
              "Minigames_en/Fishing/ui_name_fishing.png");
    pressBack();
    support::runFrames(1);
    EXPECT_NE(support::runningChild<MiniGame>(), nullptr);
}

TEST_F(MiniShellTest, TheChineseDeviceReadsTheChineseFolder) {
    // Set before entering, because the pictures are named when the list is built; the fixture had
    // chosen English.
    DeviceLanguage::set("zh");
    enterList();
    auto* item = onScreen<engine::ui::ImageView>("Item_1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTextureName(), "Minigames_ch/HitMouse/mini_game_hitmouse.png");
}

TEST_F(MiniShellTest, LeavingTheWorldLetsGoOfTheGamesSheetsAndStopsItsSounds) {
    enterList();
    engine::SpriteFrameCache::instance().addSheet("Minigames_en/HitMouse/hitmouse.plist");
    ASSERT_TRUE(engine::ArmatureLibrary::instance().loadFile("Minigames_en/HitMouse/HitMouseAni.json"));
    // Music must be playing first, or the last check would pass without anything having been
    // stopped.
    tools()->playBgMusic(MUSIC_MOUSE_BG, true);
    tools()->returnGameMainScene(2);
    // No frame runs after the leave, so sheets, armature and music must be let go within the call
    // itself.
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet("Minigames_en/HitMouse/hitmouse.plist"));
    EXPECT_FALSE(engine::ArmatureLibrary::instance().isFileLoaded("Minigames_en/HitMouse/HitMouseAni.json"));
    EXPECT_FALSE(engine::AudioEngine::instance().isMusicPlaying());
}

TEST_F(MiniShellTest, SoundSwitchedOffPlaysNothing) {
    tools()->isSoundEnabledHook = [] { return false; };
    // Zero is the answer for an effect that was not played; a played one gives a nonzero number,
    // as checked further down.
    EXPECT_EQ(tools()->playEffect(EFFECT_BUTTON), 0u);
    tools()->playBgMusic(MUSIC_MOUSE_BG, true);
    EXPECT_FALSE(engine::AudioEngine::instance().isMusicPlaying());
    EXPECT_TRUE(engine::AudioEngine::instance().getHistory().empty());

    tools()->isSoundEnabledHook = [] { return true; };
    EXPECT_NE(tools()->playEffect(EFFECT_BUTTON), 0u);
    ASSERT_FALSE(engine::AudioEngine::instance().getHistory().empty());
    EXPECT_EQ(engine::AudioEngine::instance().getHistory().back().path, "Minigames/Sound/button.ogg");
}

TEST(MiniGToolsSounds, TheTableNamesEveryFileUnderTheSoundFolder) {
    // The music mark belongs to the entry and not to the name: EFFECT_ROPE counts as music
    // although it is named as an effect.
    const struct {
        EFFECT_MUSIC sound;
        const char* ogg;
        bool music;
    } cases[] = {{EFFECT_CAT_FOUND, "catmiaomiao", false},
                 {EFFECT_HIT4, "hit4", false},
                 {EFFECT_ROPE, "rope", true},
                 {EFFECT_COUNTDOWN, "321", false},
                 {MUSIC_MOUSE_BG, "mousebg", true},
                 {MUSIC_GAME_OVER, "gameover", true}};
    for (const auto& c : cases) {
        const _MusicEffect& entry = MiniGTools::getMusicEffect(c.sound);
        EXPECT_EQ(entry.ogg, std::string("Minigames/Sound/") + c.ogg + ".ogg");
        EXPECT_EQ(entry.mp3, std::string("Minigames/Sound/") + c.ogg + ".mp3");
        EXPECT_EQ(entry.isMusic, c.music) << c.ogg;
    }
}

TEST(MiniGToolsTime, MinutesAndSecondsWithHoursWrapping) {
    // 65 is one minute and 5 seconds, with the seconds padded to two digits and the minutes not.
    // 3600 is 60 minutes, which wrap to 0, so an hour reads the same as no time.
    const std::pair<int, const char*> cases[] = {{0, "0:00"},   {59, "0:59"},   {65, "1:05"},
                                                 {120, "2:00"}, {600, "10:00"}, {3600, "0:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(MiniGTools::intToTime(seconds), text) << seconds;
    }
}

// Goes in through the home screen's button and, unlike enterList, leaves the callback set on entry
// in place, so the real settling of the result runs and the player's pending reward can be
// checked.
TEST_F(MiniShellTest, TheHomeScreensButtonOpensTheWorldAndClosingItGoesBackHome) {
    // The host offers the mini-games, so the home screen shows their button.
    RecordingHost host;
    host.answers["isLittlegameTip"] = true;
    host::HostBridge::instance().setHost(&host);
    enterScene(SCENE_HOME);
    engine::Scene* home = SceneManager::instance()->getCurrentScene();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(running(), home);
    tapNode("Button_mini");
    support::runFrames(1);
    EXPECT_NE(support::runningChild<MiniLoadingLayer>(), nullptr);
    runSeconds(3.1f);
    ASSERT_NE(support::runningChild<MiniGame>(), nullptr);
    tapNode("Button_Close");
    support::runFrames(1);
    EXPECT_EQ(running(), home);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
    // Nothing was won: the gold stays and no reward box is announced.
    EXPECT_EQ(m_player->m_pendingRewardAmount, 0);
    host::HostBridge::instance().setHost(nullptr);
}

TEST_F(MiniShellTest, AWidgetIsDisabledForHalfASecond) {
    engine::ui::Widget* widget = engine::ui::Widget::create();
    // The widget goes into the running scene so that the frames run below reach it and its delay
    // can end.
    m_scene->addChild(widget);
    MiniGTools::delayEnableWidget(widget);
    EXPECT_FALSE(widget->isEnabled());
    // 27 frames are still short of the half second, and the six that follow bring it to 0.55 s.
    runSeconds(0.45f);
    EXPECT_FALSE(widget->isEnabled());
    runSeconds(0.1f);
    EXPECT_TRUE(widget->isEnabled());
}
