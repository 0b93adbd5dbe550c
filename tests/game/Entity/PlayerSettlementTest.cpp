/*
 * Settles a won mini-game through jiesuan in a room, in the hub and on the home screen, and checks
 * the notifications, the gold, the music and the Daoju_fan setting. The fixture records posts
 * under six names as text, so a test compares both what was posted and in which order. enter must
 * come before jiesuan or soundpl, because messages and music depend on the current scene. In a
 * room or the hub the reward travels in the message and m_gold stays as it was; on the home screen
 * it is added and saved.
 */
#include "Entity/Player.h"

#include "App/SceneManager.h"
#include "Platform/SoundManage.h"
#include "TableFixtures.h"

#include "support/StageReset.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A won mini-game settled in each scene the mini-game world can be entered from.
class PlayerSettlementTest : public testing::Test {
protected:
    void SetUp() override {
        fixtures::useTestDataFolder();
        fixtures::useTables("tables");
        // A player saves its gold when destroyed, so the key left by an earlier test has to go for
        // the new player to start with 200.
        engine::SettingsStore::instance().removeKey("TotalGoldSum");
        // Set to 1 so that the 0 found after a settlement proves that it was reset.
        engine::SettingsStore::instance().setInt("Daoju_fan", 1);
        m_player = std::make_unique<Player>();
        m_player->init();
        for (const char* name :
             {"REMOVE_STORY", "GAME_ZHONG_GLOB", "Glob_lucky", "REMOVE_UIAchievement", "REMOVE_HOME", "TANGCHU_GLOB"}) {
            engine::NotificationCenter::instance().subscribe(this, name, [this, name](engine::RefCounted* object) {
                // A post carrying a boxed integer is recorded with its value, as in "Glob_lucky
                // 100"; with no object, or one of another kind, only the name is recorded.
                auto* box = dynamic_cast<engine::IntegerBox*>(object);
                m_posts.push_back(std::string(name) + (box ? " " + std::to_string(box->getValue()) : ""));
            });
        }
    }
    // The handlers capture this, so they are removed before the fixture is destroyed.
    void TearDown() override { engine::NotificationCenter::instance().unsubscribeAll(this); }

    // Shows the scene, with the other music track playing, so the settlement must choose the music itself.
    static void enter(ESceneID scene, RES_SOUND_ID otherMusic) {
        SceneManager::instance()->onStatusChanged(scene);
        support::runFrames(1);
        // A failed ASSERT leaves only this helper: the calling test goes on, without the change of
        // music below.
        ASSERT_EQ(SceneManager::instance()->getCurrentSceneId(), scene);
        SoundManage::instance()->playMusic(otherMusic);
    }

    std::unique_ptr<Player> m_player;
    std::vector<std::string> m_posts;
};

} // namespace

TEST_F(PlayerSettlementTest, InARoomTheGoldGoesToTheRoomScreen) {
    enter(SCENE_GAME, 0);
    m_player->jiesuan();
    EXPECT_EQ(m_posts, (std::vector<std::string>{"REMOVE_STORY", "GAME_ZHONG_GLOB 100"}));
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 1);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("Daoju_fan", -1), 0);
    // Still the starting 200, since the 100 went out with the message.
    EXPECT_EQ(m_player->m_gold, 200);
}

TEST_F(PlayerSettlementTest, InTheHubTheGoldGoesToTheHubAndFlaggedFormsAreClosedOnce) {
    enter(SCENE_SELECT, 0);
    m_player->m_removeAchievementForm = true;
    m_player->m_removeHome = true;
    m_player->jiesuan();
    EXPECT_EQ(m_posts,
              (std::vector<std::string>{"REMOVE_STORY", "Glob_lucky 100", "REMOVE_UIAchievement", "REMOVE_HOME"}));
    EXPECT_FALSE(m_player->m_removeAchievementForm);
    EXPECT_FALSE(m_player->m_removeHome);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 1);

    // The first settlement cleared both flags, so the second one posts no messages to close the
    // forms.
    m_posts.clear();
    m_player->jiesuan();
    EXPECT_EQ(m_posts, (std::vector<std::string>{"REMOVE_STORY", "Glob_lucky 100"}));
    EXPECT_EQ(m_player->m_gold, 200);
}

TEST_F(PlayerSettlementTest, OnTheHomeScreenExactlyAHundredGoldIsAddedAndSaved) {
    enter(SCENE_HOME, 1);
    m_player->jiesuan();
    EXPECT_EQ(m_posts, (std::vector<std::string>{"REMOVE_STORY", "TANGCHU_GLOB"}));
    // The starting 200 plus the reward of 100.
    EXPECT_EQ(m_player->m_gold, 300);
    EXPECT_EQ(m_player->m_pendingRewardAmount, 100);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", -1), 300);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 0);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("Daoju_fan", -1), 0);
}

TEST_F(PlayerSettlementTest, GoldNearTheIntLimitStopsAtTheLimit) {
    m_player.reset(); // it saves its own gold as it goes
    // Only 50 below the limit, so adding 100 would overflow; the sum has to stop at the maximum.
    engine::SettingsStore::instance().setInt("TotalGoldSum", std::numeric_limits<int>::max() - 50);
    m_player = std::make_unique<Player>();
    m_player->init();
    enter(SCENE_HOME, 1);
    m_player->jiesuan();
    EXPECT_EQ(m_player->m_gold, std::numeric_limits<int>::max());
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", -1), std::numeric_limits<int>::max());
}

TEST_F(PlayerSettlementTest, MusicRestartsWithTheTrackOfTheScene) {
    const std::pair<ESceneID, RES_SOUND_ID> scenes[] = {{SCENE_HOME, 0}, {SCENE_SELECT, 1}, {SCENE_GAME, 1}};
    for (const auto& [scene, music] : scenes) {
        // Starts the track that the scene does not use, so a soundpl that did nothing would fail.
        enter(scene, music == 0 ? 1 : 0);
        m_player->soundpl();
        EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), music) << scene;
    }
}
