/*
 * Checks the loading rules that the record tables share: what happens with duplicate keys, unknown
 * keys, elements or members of the wrong kind, and files that cannot be used. Each test passes a
 * document from the config centre to init and then looks at the records. The sink collects log
 * lines, so a test can also check what was reported. Calling useTables with "broken" changes what
 * the next config call returns.
 */
#include "Entity/AchievementDataList.h"
#include "Entity/AniList.h"
#include "Entity/CommonDataList.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"
#include "Entity/ItemSubMenuList.h"
#include "Entity/LuckyList.h"
#include "Entity/RandomDataList.h"
#include "Entity/RoleList.h"

#include "TableFixtures.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useTables("tables");
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    // The sink writes into this fixture, so it is removed before the fixture goes away.
    void TearDown() override { engine::setLogSink({}); }

    ConfigDataCenter* m_config = ConfigDataCenter::instance();
    std::vector<std::string> m_lines;
};

} // namespace

TEST_F(RecordTableTest, FirstRecordOfAKeyWins) {
    ItemList items;
    items.init(m_config->item());
    // A later record whose key is already taken is dropped, so this counts distinct keys and the
    // lookup below gives the first record's fields.
    EXPECT_EQ(items.getRecords().size(), 2u);
    EXPECT_EQ(items.getItemByID(3)->m_coinC, 5);

    ItemSubMenuList entries;
    entries.init(m_config->ItemSubMenu());
    EXPECT_EQ(entries.getItemSubMenuByID(101)->m_icon, "icon_101.png");

    AchievementDataList achievements;
    achievements.init(m_config->Achievement());
    EXPECT_EQ(achievements.getRecords().size(), 3u);
    EXPECT_EQ(achievements.getAchievementDataByID(1)->m_acType, 1);
}

TEST_F(RecordTableTest, UnknownKeysGiveNull) {
    ItemList items;
    items.init(m_config->item());
    LuckyList prizes;
    prizes.init(m_config->Lucky());
    RoleList roles;
    roles.init(m_config->role());
    EXPECT_EQ(items.getItemByID(0), nullptr);
    EXPECT_EQ(prizes.getLuckyByID(1), nullptr);
    EXPECT_EQ(roles.getRoleByID(-1), nullptr);
}

TEST_F(RecordTableTest, ElementsThatAreNotObjectsAreSkipped) {
    AchievementDataList achievements;
    achievements.init(m_config->Achievement());
    // One bad element costs one line and loading goes on: the same file still gives three records
    // in the duplicate test above.
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0], "TABLE: AchievementDataList skips an element: not an object");
}

TEST_F(RecordTableTest, RootThatIsNotAnArrayGivesAnEmptyTable) {
    ItemList items;
    items.init(m_config->item());
    // The table is already filled at this point, which shows that init drops the old records even
    // when the new document is unusable.
    fixtures::useTables("broken");
    items.init(m_config->item()); // an object root: the old records go too
    EXPECT_TRUE(items.getRecords().empty());
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0], "TABLE: ItemList left empty: the root is not an array");
}

TEST_F(RecordTableTest, MissingOrBrokenFileGivesAnEmptyTable) {
    fixtures::useTables("broken");
    AniList animations; // the file does not parse
    animations.init(m_config->animation());
    LuckyList prizes; // no such file
    prizes.init(m_config->Lucky());
    EXPECT_TRUE(animations.getRecords().empty());
    EXPECT_TRUE(prizes.getRecords().empty());
    EXPECT_EQ(m_lines.size(), 2u); // one line from the reader for each file, none from the tables
}

TEST_F(RecordTableTest, MembersOfTheWrongKindReadAsAbsent) {
    fixtures::useTables("broken");
    RoleList roles; // {"ID": "zero", "Toufa": 7, "Lock": 2.5}
    roles.init(m_config->role());
    // The text "zero" is no number and reads as 0, which is why the record is found under key 0.
    const Role* role = roles.getRoleByID(0);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->m_toufa, "");
    EXPECT_FALSE(role->m_lock);
    EXPECT_EQ(m_lines.size(), 4u); // "ID" read for the key and for the record, "Toufa", "Lock"
}
