/*
 * Checks how item records are read from the fixture table and how their sound and animation lists
 * are looked up by type. The fixture fills m_items first and installs the log sink afterwards, so
 * m_lines holds what lookups log and not what loading logs. Two tests expect it to stay empty; the
 * last expects one line for each bad lookup.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"

#include "TableFixtures.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useTables("tables");
        m_items.init(ConfigDataCenter::instance()->item());
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    // The sink captures this, so it is replaced before the fixture is destroyed.
    void TearDown() override { engine::setLogSink({}); }

    ItemList m_items;
    std::vector<std::string> m_lines;
};

} // namespace

TEST_F(ItemTest, ReadsEveryMember) {
    const Item* item = m_items.getItemByID(3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_id, 3);
    EXPECT_EQ(item->m_scene, 1);
    EXPECT_EQ(item->m_isMultiple, 1);
    EXPECT_EQ(item->m_iconResID, (std::vector<int>{101, 102}));
    EXPECT_EQ(item->m_graphicsType, 0);
    EXPECT_EQ(item->m_brushOrEraser, 1);
    EXPECT_EQ(item->m_trigger, engine::Rect(10, 20, 30, 40));
    EXPECT_EQ(item->m_configPos, engine::Vec2(5, 6));
    EXPECT_EQ(item->m_roleAniType, 1);
    EXPECT_EQ(item->m_moveRange, engine::Rect(0, 0, 640, 480));
    EXPECT_EQ(item->m_coinDNC, 2);
    EXPECT_EQ(item->m_coinC, 5);
    EXPECT_EQ(item->m_processID, 4);
}

TEST_F(ItemTest, AbsentMembersReadZeroAndEmpty) {
    const Item* item = m_items.getItemByID(4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_scene, 0);
    EXPECT_TRUE(item->m_iconResID.empty());
    EXPECT_TRUE(item->m_soundID.empty());
    EXPECT_EQ(item->m_trigger, engine::Rect());
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(ItemTest, GetSoundIDDecodesLoopAndSound) {
    const Item* item = m_items.getItemByID(3); // "SoundID": "{-1,105,3}"
    ASSERT_NE(item, nullptr);
    struct Case {
        EItemSoundType type;
        int sound;
        int loop;
    };
    // The list holds one number per sound type: -1 means no sound, 105 gives sound 5 with loop 1,
    // and 3 gives sound 3 with loop 0.
    const Case cases[] = {{ITEM_SOUND_TOUCH, -1, 42}, {ITEM_SOUND_TRIGGER, 5, 1}, {ITEM_SOUND_HIT, 3, 0}};
    for (const Case& c : cases) {
        int loop = 42; // left alone when there is no sound
        EXPECT_EQ(item->getSoundID(c.type, loop), c.sound) << c.type;
        EXPECT_EQ(loop, c.loop) << c.type;
    }
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(ItemTest, IndexOutsideTheListsLogsAnAssertionLine) {
    const Item* item = m_items.getItemByID(3); // "AniID": "{0,7,8}"
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getAniID(ITEM_ANI_HIT), 8);
    // This 0 is the answer for an index past the list, not its first entry, which is also 0; the
    // log line tells them apart.
    EXPECT_EQ(item->getAniID(ITEM_ANI_RELEASE), 0);
    int loop = 0;
    EXPECT_EQ(item->getSoundID(ITEM_SOUND_DISAPPEAR, loop), -1);
    ASSERT_EQ(m_lines.size(), 2u);
    // rfind from position 0 can match only at the start, so this compares a prefix and leaves the
    // logged line number free.
    EXPECT_EQ(m_lines[0].rfind("Classes/Entity/Item function:getAniID line:", 0), 0u) << m_lines[0];
    EXPECT_EQ(m_lines[1].rfind("Classes/Entity/Item function:getSoundID line:", 0), 0u) << m_lines[1];
}
