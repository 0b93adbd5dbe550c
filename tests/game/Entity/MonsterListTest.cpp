/*
 * Tests a list that groups monster records by room and then by kind, for lookup, removal and
 * rebuilding. The fixture fills a new list from monster(0) for each test, so a removal in one test
 * cannot affect the next. In the data ROOM_MAKEUP has two kinds, 3 and 5, and kind 3 holds three
 * records, two of them with id 1. The removal tests depend on these counts.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/MonsterList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MonsterListTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useTables("tables");
        m_list.init(ConfigDataCenter::instance()->monster(0));
    }

    MonsterList m_list;
};

} // namespace

TEST_F(MonsterListTest, GroupsByRoomThenKindInFileOrder) {
    ASSERT_NE(m_list.getMonsterType(ROOM_MAKEUP), nullptr);
    EXPECT_EQ(m_list.getMonsterType(ROOM_MAKEUP)->size(), 2u);
    const MonsterList::Monsters* stains = m_list.getMonsters(ROOM_MAKEUP, 3);
    ASSERT_NE(stains, nullptr);
    ASSERT_EQ(stains->size(), 3u);
    // The kind holds ids 1, 2, 1 in that order, so a list sorted by id would fail here.
    EXPECT_EQ((*stains)[1]->m_id, 2);
    EXPECT_EQ(m_list.getMonster(ROOM_MAKEUP, 3, 1)->m_defaultPic, "stain.png"); // the first with that id
    EXPECT_EQ(m_list.getMonster(ROOM_MAKEUP, 3, 7), nullptr);
    EXPECT_EQ(m_list.getMonsters(ROOM_MAKEUP, 4), nullptr);
    EXPECT_EQ(m_list.getMonsterType(ROOM_CAMERA), nullptr);
}

TEST_F(MonsterListTest, ReadsEveryMember) {
    const Monster* m = m_list.getMonster(ROOM_MAKEUP, 3, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_sceneID, 1);
    EXPECT_EQ(m->m_type, 3);
    EXPECT_EQ(m->m_itemType, (std::vector<int>{3, 4}));
    EXPECT_EQ(m->m_graphicsBoardMode, -1);
    // The text NA is kept as it stands and not turned into an empty string.
    EXPECT_EQ(m->m_brushImg, "NA");
    EXPECT_EQ(m->m_imageID, std::vector<int>{1});
    EXPECT_EQ(m->m_pos, engine::Vec2(10, 20));
    EXPECT_TRUE(m->m_visible);
    EXPECT_EQ(m->m_doneNum, -1);
    EXPECT_EQ(m->m_flag, 2);
    EXPECT_EQ(m->m_scale, 8);
    EXPECT_EQ(m->m_rotation, 30);
    EXPECT_EQ(m->m_aniID, 77);
    EXPECT_EQ(m->m_addType, 1);
    EXPECT_EQ(m->m_zorder, 5);
    EXPECT_EQ(m->m_processId, std::vector<int>{2});
    EXPECT_EQ(m_list.getMonster(ROOM_MAKEUP, 3, 2)->m_pos, engine::Vec2(0, 0)); // "Pos": ""
}

TEST_F(MonsterListTest, RemovingTheLastTargetsRemovesKindThenRoom) {
    m_list.removeMonster(ROOM_MAKEUP, 3, 1); // both records with id 1 go
    ASSERT_NE(m_list.getMonsters(ROOM_MAKEUP, 3), nullptr);
    EXPECT_EQ(m_list.getMonsters(ROOM_MAKEUP, 3)->size(), 1u);
    // This overload takes the record instead of its numbers. It removes the last record of kind 3,
    // so the kind's entry goes, while the room stays because kind 5 is left.
    m_list.removeMonster(m_list.getMonster(ROOM_MAKEUP, 3, 2));
    EXPECT_EQ(m_list.getMonsters(ROOM_MAKEUP, 3), nullptr);
    ASSERT_NE(m_list.getMonsterType(ROOM_MAKEUP), nullptr);
    // Kind 5 was the last one in the room, so the room's entry goes with it and other rooms keep
    // theirs.
    m_list.removeMonster(ROOM_MAKEUP, 5, 1);
    EXPECT_EQ(m_list.getMonsterType(ROOM_MAKEUP), nullptr);
    EXPECT_NE(m_list.getMonsterType(ROOM_SPA), nullptr);
}

TEST_F(MonsterListTest, RemovingWhatIsNotThereChangesNothing) {
    m_list.removeMonster(ROOM_CAMERA, 3, 1);
    m_list.removeMonster(ROOM_MAKEUP, 3, 9);
    // A null record is ignored, just like the absent room and the absent id above.
    m_list.removeMonster(nullptr);
    EXPECT_EQ(m_list.getMonsters(ROOM_MAKEUP, 3)->size(), 3u);
}

TEST_F(MonsterListTest, InitMonsterListRebuildsForTheCurrentCustomer) {
    // Emptied first, so that the records counted below can only come from initMonsterList.
    m_list.releaseMonsterList();
    EXPECT_EQ(m_list.getMonsterType(ROOM_MAKEUP), nullptr);
    m_list.initMonsterList(); // no player yet: role -1
    EXPECT_EQ(ConfigDataCenter::instance()->getMonsterRoleId(), -1);
    EXPECT_EQ(m_list.getMonsters(ROOM_MAKEUP, 3)->size(), 3u);
    m_list.initMonsterList(); // a rebuild, not an append
    EXPECT_EQ(m_list.getMonsters(ROOM_MAKEUP, 3)->size(), 3u);
}
