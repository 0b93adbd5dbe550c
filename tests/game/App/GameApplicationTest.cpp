/*
 * Tests what a launch leaves behind: the adapted screen globals, the keys in the settings store,
 * the count of launch days and the first scene. One test goes through onLaunch with a fixed clock,
 * while the day-counting tests call countLaunchDay with times of their own. The results are read
 * back from the shared store, so the keys are cleared before each test and the clock is set back
 * to real time after it.
 */
#include "App/GameApplication.h"

#include "App/LogoScene.h"
#include "App/ScreenGlobals.h"
#include "Entity/Player.h"
#include "support/GameTest.h"

#include "engine/core/Clock.h"
#include "support/Matchers.h"

using support::IsNear;

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kFirstMorning = 1700036400; // 2023-11-15 08:20 UTC

class GameApplicationTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Without these keys the store looks like that of a first launch, whatever an earlier test
        // wrote.
        clearKeys({"TIME_JILU", "TIME_DAY", "role_id", "Achievement1", "Achievement_stute3", "JumpLanguageType", "shou",
                   "rateclose", "gametwice"});
    }
    // The clock is shared by the whole process, so a time fixed by one test must not reach the
    // next.
    void TearDown() override { engine::Clock::instance().setReal(); }

    // Reads a key with -99 for a missing one, so a key that was never written cannot pass for a
    // stored 0.
    static int stored(const char* key) { return engine::SettingsStore::instance().getInt(key, -99); }
};

} // namespace

// The 1080 x 1920 screen keeps the width of 640 and grows the height to 640 * 1920 / 1080 =
// 1137.78, which is 1.1852 times 960. Both GAME_DESTINY factors then come to 1.6875 pixels per
// design unit.
TEST_F(GameApplicationTest, LaunchAdaptsTheScreenWritesTheKeysAndShowsTheLogo) {
    engine::Stage::instance().setWindowSizeInPixels({1080, 1920});
    // Both keys start with the opposite of what is expected, so the checks below pass only if the
    // launch overwrites them.
    engine::SettingsStore::instance().setInt("Achievement_stute3", 1);
    engine::SettingsStore::instance().setBool("rateclose", true);
    engine::Clock::instance().setFixed(kFirstMorning);
    GameApplication application;

    ASSERT_TRUE(application.onLaunch());

    EXPECT_FLOAT_EQ(GAME_DEFAULT_W, 640.0f);
    EXPECT_NEAR(GAME_DEFAULT_H, 1137.78f, 0.01f);
    EXPECT_FLOAT_EQ(GAME_SCALE_X, 1.0f);
    EXPECT_NEAR(GAME_SCALE_Y, 1.1852f, 1e-4f);
    EXPECT_FLOAT_EQ(GAME_DESTINY_X, 1080.0f / 640.0f);
    EXPECT_NEAR(GAME_DESTINY_Y, 1920.0f / 1137.78f, 1e-4f);
    EXPECT_THAT(engine::Stage::instance().getWindowSize(), IsNear(engine::Size(640, 1137.7778f), 1e-3f));
    EXPECT_THAT(view()->getDesignSize(), IsNear(engine::Size(640, 1137.7778f), 1e-3f));
    EXPECT_FLOAT_EQ(engine::Stage::instance().getFrameInterval(), 1.0f / 60.0f);

    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_TRUE(store.getBool("JumpLanguageType"));
    EXPECT_EQ(EntityMgr::instance()->m_player->m_languageFlag, 1);
    EXPECT_TRUE(store.getBool("shou"));
    // The default of true makes this check fail if the key is missing rather than stored as false.
    EXPECT_FALSE(store.getBool("rateclose", true));
    EXPECT_EQ(stored("gametwice"), 0);
    // The very first launch writes the initial achievement states, then counts day one.
    EXPECT_EQ(stored("Achievement_stute3"), 0);
    EXPECT_EQ(stored("TIME_DAY"), 1);
    EXPECT_EQ(stored("TIME_JILU"), kFirstMorning);
    EXPECT_EQ(stored("Achievement1"), 1);

    // The logo scene is checked only after a frame has run, as the stage changes scenes there.
    engine::Stage::instance().runFrame(support::FrameStep);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_LOGO);
    EXPECT_NE(dynamic_cast<LogoScene*>(engine::Stage::instance().getRunningScene()), nullptr);
    EXPECT_EQ(engine::FileSystem::instance().getSearchPaths().back(),
              engine::FileSystem::instance().getSearchPaths().front() + "/res");
}

TEST_F(GameApplicationTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    GameApplication application;
    application.onEnterBackground();
    EXPECT_TRUE(engine::Stage::instance().isPaused());
    application.onEnterForeground();
    EXPECT_FALSE(engine::Stage::instance().isPaused());
}

// The rows build on each other, since each launch finds the day and stamp stored by the one
// before, so their order matters. Going from one day after the first morning to three adds a
// single day to the count. On the last row the count stays at 8, the stamp stays on the previous
// day and the role is kept.
TEST_F(GameApplicationTest, LaunchDaysAreCountedOncePerDayUpToEight) {
    Player* player = EntityMgr::instance()->m_player;
    const struct {
        int64_t now;
        int days;      // "TIME_DAY" afterwards
        int64_t stamp; // "TIME_JILU" afterwards
        bool roleReset;
    } launches[] = {
        {kFirstMorning, 1, kFirstMorning, true},
        {kFirstMorning + 10 * 3600, 1, kFirstMorning, false}, // the same evening
        {kFirstMorning + kDay, 2, kFirstMorning + kDay, true},
        {kFirstMorning + 3 * kDay, 3, kFirstMorning + 3 * kDay, true}, // days need not follow each other
        {kFirstMorning + 4 * kDay, 4, kFirstMorning + 4 * kDay, true},
        {kFirstMorning + 5 * kDay, 5, kFirstMorning + 5 * kDay, true},
        {kFirstMorning + 6 * kDay, 6, kFirstMorning + 6 * kDay, true},
        {kFirstMorning + 7 * kDay, 7, kFirstMorning + 7 * kDay, true},
        {kFirstMorning + 8 * kDay, 8, kFirstMorning + 8 * kDay, true},
        {kFirstMorning + 9 * kDay, 8, kFirstMorning + 8 * kDay, false}, // counting has ended
    };
    for (const auto& launch : launches) {
        // Set again before each launch, so a role id of 0 afterwards can only come from that
        // launch.
        player->saveroleid(5);
        GameApplication::countLaunchDay(launch.now);
        EXPECT_EQ(stored("TIME_DAY"), launch.days) << launch.now;
        EXPECT_EQ(stored("TIME_JILU"), launch.stamp) << launch.now;
        EXPECT_EQ(stored("Achievement1"), launch.days) << launch.now;
        EXPECT_EQ(player->readroleid(), launch.roleReset ? 0 : 5) << launch.now;
    }
}

TEST_F(GameApplicationTest, OnlyTheVeryFirstLaunchResetsTheAchievements) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setInt("Achievement_stute3", 1);
    GameApplication::countLaunchDay(kFirstMorning);
    EXPECT_EQ(stored("Achievement_stute3"), 0);
    // The second launch falls on a new day and is therefore counted, yet it must leave this 1
    // alone.
    store.setInt("Achievement_stute3", 1);
    GameApplication::countLaunchDay(kFirstMorning + kDay);
    EXPECT_EQ(stored("Achievement_stute3"), 1);
}
