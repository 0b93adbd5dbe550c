/*
 * Tests the player's saved state: what reads give on an empty store, what survives a restart,
 * which keys are used, and how gold, achievements, prizes, item use and unlocks change. makePlayer
 * builds a player over a store in a temporary folder, and restart closes that store and opens it
 * again on the same folder, so later reads come from what was written there. A player writes its
 * gold to the store when destroyed, so it has to be gone before the store is closed.
 */
#include "Entity/Player.h"

#include "TableFixtures.h"

#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useTables("tables");
        m_store = std::make_unique<engine::SettingsStore>(m_folder.path());
    }

    // A player as the game makes it at launch, over this test's store.
    std::unique_ptr<Player> makePlayer() {
        auto player = std::make_unique<Player>(*m_store);
        player->init();
        return player;
    }

    // Closes and reopens the store, as a new run of the game would.
    void restart() {
        // Closes the old store before a second one opens the same folder; a plain assignment would
        // have both open for a moment.
        m_store.reset();
        m_store = std::make_unique<engine::SettingsStore>(m_folder.path());
    }

    // Declared before the store, so it is destroyed after it and the folder still exists when the
    // store closes.
    fixtures::TempFolder m_folder;
    std::unique_ptr<engine::SettingsStore> m_store;
};

} // namespace

// The starting gold comes from the tables and is held only in memory at first. The key appears
// once saveTotalGoldSum runs, here with 200 + 50 = 250.
TEST_F(PlayerTest, FirstRunGoldIsTheStartingGoldAndIsNotStoredYet) {
    auto player = makePlayer();
    EXPECT_EQ(player->m_gold, 200);
    EXPECT_FALSE(m_store->hasKey("TotalGoldSum"));
    player->m_gold += 50;
    player->saveTotalGoldSum();
    EXPECT_EQ(m_store->getInt("TotalGoldSum"), 250);
}

// A stored 0 is a real balance and must not be replaced, while -1 counts as nothing stored and
// brings back the starting 200.
TEST_F(PlayerTest, StoredGoldWinsUnlessItIsMinusOne) {
    m_store->setInt("TotalGoldSum", 0);
    EXPECT_EQ(makePlayer()->m_gold, 0);
    // The temporary player above is already destroyed and has saved its gold, so this write is the
    // last one before the next player reads the key.
    m_store->setInt("TotalGoldSum", -1);
    EXPECT_EQ(makePlayer()->m_gold, 200);
}

TEST_F(PlayerTest, WithoutStartingGoldRecordGoldStaysMinusOne) {
    // These tables give no starting gold, so with nothing in the store either, the -1 for no gold
    // is left in place.
    fixtures::useTables("broken");
    EXPECT_EQ(makePlayer()->m_gold, -1);
}

TEST_F(PlayerTest, DestructionSavesTheGold) {
    // The temporary player is destroyed at the end of this statement, and that is what saves the
    // 321.
    makePlayer()->m_gold = 321;
    EXPECT_EQ(m_store->getInt("TotalGoldSum"), 321);
}

TEST_F(PlayerTest, ReadsDefaultsFromAnEmptyStore) {
    auto player = makePlayer();
    EXPECT_EQ(player->readroleid(), 0);
    EXPECT_EQ(player->m_currHouseId, -1);
    EXPECT_FALSE(player->m_makeupLock || player->m_dressLock || player->m_cameraLock || player->m_achievementLock);
    EXPECT_FALSE(player->readIsShowTiaojiaoAni());
    EXPECT_EQ(player->readSignInDays(), 0);
    EXPECT_EQ(player->readSigninDate(), 0);
    EXPECT_FALSE(player->readphotoReward());
    EXPECT_FALSE(player->readHometip());
    EXPECT_FALSE(player->readLuckyemail());
    EXPECT_FALSE(player->readIsGetSignInDays(3));
    EXPECT_FALSE(player->GetSubMenuItemStatusByID(84));
    EXPECT_EQ(player->readAchievementStutueID(1), 0);
    EXPECT_EQ(player->readAchievementID(1), 0);
    EXPECT_EQ(player->readAchievementshow(1), 0);
    EXPECT_EQ(player->readLuckyID(12), 0);
    // Role 0 exists in the table, so -1 and not 0 has to mark that no role is chosen.
    EXPECT_EQ(player->m_currRoleId, -1);
    EXPECT_EQ(player->m_videoPurpose, 1);
    EXPECT_EQ(player->m_lastRequestRoom, -1);
    EXPECT_EQ(player->m_lastRequestItem, -1);
    EXPECT_EQ(player->m_garmentSlot, 37);
    EXPECT_EQ(player->m_garmentItem, 131);
}

TEST_F(PlayerTest, RestartReadsBackEverythingSaved) {
    {
        // The enclosing block destroys this player before restart closes the store it saves to.
        auto player = makePlayer();
        player->m_gold = 1234;
        player->saveTotalGoldSum();
        player->saveroleid(2);
        player->saveCurrHouseID(208);
        player->m_makeupLock = true;
        player->m_cameraLock = true;
        player->m_achievementLock = true;
        player->saveRoomLockStatus();
        player->saveIsShowTiaojiaoAni();
        player->saveSignInDays(4);
        player->saveSigninDate(1700000000);
        player->saveIsGetSignInDays(3, true);
        player->savephotoReward();
        player->saveHometip(true);
        player->saveLuckyemail(true);
        player->SetSubMenuItemStatusByID(84, true);
        // For type 7 the call adds one to a counter and does not store the 0 passed in, so the
        // read further down gives 1.
        player->saveAchievementID(0, 7);
        player->saveAchievementshow(2, 3);
        player->saveLuckyID(12);
    }
    restart();
    auto player = makePlayer();
    EXPECT_EQ(player->m_gold, 1234);
    EXPECT_EQ(player->readroleid(), 2);
    EXPECT_EQ(player->m_currHouseId, 208);
    EXPECT_TRUE(player->m_makeupLock);
    EXPECT_FALSE(player->m_dressLock);
    EXPECT_TRUE(player->m_cameraLock);
    EXPECT_TRUE(player->m_achievementLock);
    EXPECT_TRUE(player->readIsShowTiaojiaoAni());
    EXPECT_EQ(player->readSignInDays(), 4);
    EXPECT_EQ(player->readSigninDate(), 1700000000);
    EXPECT_TRUE(player->readIsGetSignInDays(3));
    EXPECT_FALSE(player->readIsGetSignInDays(4));
    EXPECT_TRUE(player->readphotoReward());
    EXPECT_TRUE(player->readHometip());
    EXPECT_TRUE(player->readLuckyemail());
    EXPECT_TRUE(player->GetSubMenuItemStatusByID(84));
    EXPECT_EQ(player->readAchievementID(2), 1); // record 2 counts type 7
    EXPECT_EQ(player->readAchievementshow(2), 3);
    EXPECT_EQ(player->readLuckyID(12), 12);
    // saveLuckyID also counts the prizes under this key, and one was saved.
    EXPECT_EQ(m_store->getInt("count"), 1);
}

// Reads the store directly instead of going through the player. Existing saves are found by these
// exact names, so renaming a key would lose the progress stored under it, even if saving and
// reading still agreed with each other.
TEST_F(PlayerTest, SavedKeysHaveTheirStoredNamesAndKinds) {
    auto player = makePlayer();
    player->saveIsGetSignInDays(5, true);
    player->SetSubMenuItemStatusByID(84, true);
    player->saveAchievementshow(7, 2);
    player->savephotoReward();
    player->saveLuckyID(12);
    EXPECT_TRUE(m_store->getBool("IsGetSigninDays5"));
    EXPECT_TRUE(m_store->getBool("SubmenuItem84"));
    EXPECT_EQ(m_store->getInt("Achievement_show7"), 2);
    // Stored as the int 1, unlike the two flags above, which are stored as bools.
    EXPECT_EQ(m_store->getInt("strPhotoReward"), 1);
    EXPECT_EQ(m_store->getInt("lucky12"), 12);
}

TEST_F(PlayerTest, SaveAchievementIDFollowsTheTypeRules) {
    auto player = makePlayer();
    m_store->setInt("Achievement6", 4);
    struct Step {
        int value;
        int type;
        const char* key;
        int stored;
    };
    // Type 1 stores the value it is given. Type 7 counts calls, 1 and then 2, and type 6 goes from
    // the 4 set above to 5. One call on an absent key leaves 2 for types 2, 4 and 5 and 1 for type
    // 9, even when 9 or -100 is passed. The order matters, because the second step for type 7
    // builds on the first.
    const Step steps[] = {
        {3, 1, "Achievement1", 3}, {0, 7, "Achievement7", 1}, {0, 7, "Achievement7", 2},    {0, 4, "Achievement4", 2},
        {9, 2, "Achievement2", 2}, {9, 5, "Achievement5", 2}, {-100, 9, "Achievement9", 1}, {0, 6, "Achievement6", 5},
    };
    for (const Step& s : steps) {
        player->saveAchievementID(s.value, s.type);
        // The default of -99 keeps a missing key from passing as a stored number.
        EXPECT_EQ(m_store->getInt(s.key, -99), s.stored) << s.value << ", type " << s.type;
    }
    // These types are ignored, and the call must not even create a key for them.
    for (int type : {0, 11, -1}) {
        player->saveAchievementID(5, type);
        EXPECT_FALSE(m_store->hasKey("Achievement" + std::to_string(type))) << type;
    }
}

// With TIME_DAY at 1 the stored 1 and 5 stay as they are. With 0 the call writes all 22 status
// keys and sets the counters for the types of the achievement records back to 0.
TEST_F(PlayerTest, SaveAchievementALLIDResetsOnlyOnTheFirstDay) {
    auto player = makePlayer();
    m_store->setInt("Achievement_stute3", 1);
    m_store->setInt("Achievement7", 5);
    m_store->setInt("TIME_DAY", 1);
    player->saveAchievementALLID();
    EXPECT_EQ(m_store->getInt("Achievement_stute3"), 1);
    EXPECT_EQ(m_store->getInt("Achievement7"), 5);

    m_store->setInt("TIME_DAY", 0);
    player->saveAchievementALLID();
    for (int n = 1; n <= 22; ++n) {
        EXPECT_TRUE(m_store->hasKey("Achievement_stute" + std::to_string(n))) << n;
    }
    // The default of -1 shows that the 0 was really written and is not just the answer for an
    // absent key.
    EXPECT_EQ(m_store->getInt("Achievement_stute3", -1), 0);
    EXPECT_EQ(m_store->getInt("Achievement7", -1), 0); // type of record 2
    EXPECT_EQ(m_store->getInt("Achievement4", -1), 0); // type of record 3
    EXPECT_FALSE(m_store->hasKey("Achievement9"));     // the dropped duplicate of record 1
}

// The prize id is stored as the value under its own key, and the common count goes up by one, here
// from 3 to 4.
TEST_F(PlayerTest, SaveLuckyIDCountsEachPrize) {
    auto player = makePlayer();
    m_store->setInt("count", 3);
    player->saveLuckyID(12);
    EXPECT_EQ(m_store->getInt("lucky12"), 12);
    EXPECT_EQ(m_store->getInt("count"), 4);
}

// Slots run from 0 to 47. Writes to -1 and 48 are dropped and reads there give ITEM_USE_NONE.
TEST_F(PlayerTest, ItemUseKeepsFortyEightSlots) {
    auto player = makePlayer();
    player->setItemUse(0, ITEM_USE_STARTED);
    player->setItemUse(47, ITEM_USE_DONE);
    player->setItemUse(48, ITEM_USE_DONE);
    player->setItemUse(-1, ITEM_USE_DONE);
    EXPECT_EQ(player->getItemUse(0), ITEM_USE_STARTED);
    EXPECT_EQ(player->getItemUse(47), ITEM_USE_DONE);
    EXPECT_EQ(player->getItemUse(48), ITEM_USE_NONE);
    EXPECT_EQ(player->getItemUse(-1), ITEM_USE_NONE);
    // Looks at the first and the last slot afterwards, so a reset that stops short at either end
    // is noticed.
    player->initUseArr();
    EXPECT_EQ(player->getItemUse(0), ITEM_USE_NONE);
    EXPECT_EQ(player->getItemUse(47), ITEM_USE_NONE);
}

// A video unlock leaves two marks: one in the player object, which lasts until
// initSubMenuItemStatus or the end of the run, and one in the store, which outlives both.
TEST_F(PlayerTest, VideoUnlocksLastForTheRunAndAreStored) {
    {
        auto player = makePlayer();
        player->SetVideoSubMenuItemStatusByID(84, true);
        EXPECT_TRUE(player->GetVideoSubMenuItemStatusByID(84));
        EXPECT_FALSE(player->GetVideoSubMenuItemStatusByID(85));
        EXPECT_TRUE(player->GetSubMenuItemStatusByID(84));
        player->initSubMenuItemStatus();
        EXPECT_FALSE(player->GetVideoSubMenuItemStatusByID(84));
        // Set again so that the mark is present when this player is destroyed; otherwise the next
        // player's false would prove nothing.
        player->SetVideoSubMenuItemStatusByID(84, true);
    }
    auto player = makePlayer();
    EXPECT_FALSE(player->GetVideoSubMenuItemStatusByID(84));
    EXPECT_TRUE(player->GetSubMenuItemStatusByID(84));
}

// Each shortcut finds a record by id and returns one of its fields. An id without a record gives
// false or an empty string, so callers get a usable value either way.
TEST_F(PlayerTest, TableShortcutsGiveRecordFieldsOrNothing) {
    auto player = makePlayer();
    EXPECT_TRUE(player->getSpine(76));
    EXPECT_EQ(player->getFilePath(76), "ani/comb.json");
    EXPECT_EQ(player->getSktAtlas(76), "ani/comb.atlas");
    EXPECT_EQ(player->getAnimationName(76), "comb");
    EXPECT_EQ(player->getIconResByID(102), "icon_102.png");
    EXPECT_EQ(player->getImageResByID(101), "image_101.png");
    EXPECT_FALSE(player->getSpine(1));
    EXPECT_EQ(player->getFilePath(1), "");
    EXPECT_EQ(player->getIconResByID(1), "");
    EXPECT_EQ(player->getCurrRole(), nullptr);
    // getCurrRole follows this field: the initial -1 matches no record, while 1 finds one.
    player->m_currRoleId = 1;
    ASSERT_NE(player->getCurrRole(), nullptr);
    EXPECT_EQ(player->getCurrRole()->m_toufa, "hair1.png");
}

// One known id per table is enough to show that init filled it.
TEST_F(PlayerTest, InitBuildsEveryTableAndAnEmptyTargetList) {
    auto player = makePlayer();
    EXPECT_NE(player->m_commonDataList.getCommonDataByID(1), nullptr);
    EXPECT_NE(player->m_itemSubMenuList.getItemSubMenuByID(101), nullptr);
    EXPECT_NE(player->m_itemList.getItemByID(3), nullptr);
    EXPECT_NE(player->m_aniList.getAniByID(77), nullptr);
    EXPECT_NE(player->m_roleList.getRoleByID(0), nullptr);
    EXPECT_NE(player->m_randomDataList.getRandomDataByID(0), nullptr);
    EXPECT_NE(player->m_luckyList.getLuckyByID(13), nullptr);
    EXPECT_NE(player->m_achievementDataList.getAchievementDataByID(2), nullptr);
    // The exception among the tables: init leaves the target list without monsters.
    EXPECT_EQ(player->m_monsterList.getMonsterType(ROOM_MAKEUP), nullptr);
}
