/*
 * Checks that ConfigDataCenter's accessors each return the parsed content of their own table, keep
 * it until purged, and yield null for an absent file. The table folder is chosen in SetUp, before
 * an accessor can read from it.
 */
#include "Entity/ConfigDataCenter.h"

#include "TableFixtures.h"

#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ConfigDataCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useTestDataFolder();
        fixtures::useTables("tables");
    }
    // The settings store is shared by the whole process, so a language key left behind would
    // change what later tests read.
    void TearDown() override { engine::SettingsStore::instance().removeKey("JumpLanguageType"); }

    ConfigDataCenter m_center;
};

} // namespace

TEST_F(ConfigDataCenterTest, EachAccessorReadsItsOwnFile) {
    struct Case {
        // A pointer to member lets one loop call every listed accessor on the same object.
        const rapidjson::Value& (ConfigDataCenter::*accessor)();
        const char* member;
        int firstValue;
    };
    const Case cases[] = {
        {&ConfigDataCenter::item, "ID", 3},       {&ConfigDataCenter::animation, "ID", 76},
        {&ConfigDataCenter::role, "ID", 0},       {&ConfigDataCenter::ItemSubMenu, "ID", 101},
        {&ConfigDataCenter::Lucky, "ID", 12},     {&ConfigDataCenter::Achievement, "Sorting", 1},
        {&ConfigDataCenter::CommonData, "ID", 1}, {&ConfigDataCenter::RandomData, "ID", 0},
    };
    for (const Case& c : cases) {
        const rapidjson::Value& root = (m_center.*c.accessor)();
        ASSERT_TRUE(root.IsArray());
        EXPECT_EQ(root[0][c.member].GetInt(), c.firstValue) << c.member;
    }
    EXPECT_EQ(m_center.monster(2)[0]["SceneID"].GetInt(), 1);
    // The role id follows the argument of the monster call above, so the order of these two lines
    // matters.
    EXPECT_EQ(m_center.getMonsterRoleId(), 2);
}

TEST_F(ConfigDataCenterTest, AccessorReturnsTheCachedDocument) {
    EXPECT_FALSE(m_center.purgeItem());
    const rapidjson::Value* first = &m_center.item();
    EXPECT_EQ(&m_center.item(), first);
    EXPECT_TRUE(m_center.purgeItem());
    // The centre keeps no second copy: after its purge, the shared reader has nothing left under
    // that path.
    EXPECT_FALSE(JsonReader::instance()->purge("res/Config/Item.json"));
}

TEST_F(ConfigDataCenterTest, MessageBoxFollowsTheLanguageKey) {
    EXPECT_EQ(std::string(m_center.messageBox()["Item1"].GetString()), "Leave the room?");
    // The key is looked up on each call, so the language changes without a purge.
    engine::SettingsStore::instance().setBool("JumpLanguageType", true);
    EXPECT_EQ(std::string(m_center.messageBox()["Item1"].GetString()), "cn: Leave the room?");
}

TEST_F(ConfigDataCenterTest, MessageBoxWithoutTheLanguageElementIsNull) {
    fixtures::useTables("broken");
    engine::SettingsStore::instance().setBool("JumpLanguageType", true);
    // The table lacks the element for this language only, so switching back gives an object again.
    EXPECT_TRUE(m_center.messageBox().IsNull());
    engine::SettingsStore::instance().setBool("JumpLanguageType", false);
    EXPECT_TRUE(m_center.messageBox().IsObject());
}

TEST_F(ConfigDataCenterTest, UnusedFilesMayBeAbsent) {
    EXPECT_TRUE(m_center.gather().IsNull());
    EXPECT_TRUE(m_center.text().IsNull());
    EXPECT_TRUE(m_center.Level().IsNull());
}
