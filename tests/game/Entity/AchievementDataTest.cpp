/*
 * Loads the achievement table from the fixture folder into an AchievementDataList and compares
 * each member of row 1 with the value in the table, which catches a column read into the wrong
 * member or not read.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/AchievementDataList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AchievementData, ReadsEveryMember) {
    fixtures::useTables("tables");
    AchievementDataList table;
    table.init(ConfigDataCenter::instance()->Achievement());
    const AchievementData* r = table.getAchievementDataByID(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_sorting, 1);
    EXPECT_EQ(r->m_acType, 1);
    EXPECT_EQ(r->m_requirement, 3);
    EXPECT_EQ(r->m_reward, 100);
    EXPECT_EQ(r->m_icon, "ach1.png");
    EXPECT_EQ(r->m_image, "a1.png");
    EXPECT_EQ(r->m_imageCn, "a1_cn.png");
    EXPECT_EQ(r->m_message, "Play 3 days");
    EXPECT_EQ(r->m_messageCn, "cn");
    EXPECT_EQ(r->m_instructions, "Come back");
}
