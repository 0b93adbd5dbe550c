/*
 * Loads the ItemSubMenu table from the fixture folder and compares record 101 with known values,
 * one expectation per field, so that a failure names the member that was read wrongly.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemSubMenuList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ItemSubMenu, ReadsEveryMember) {
    fixtures::useTables("tables");
    ItemSubMenuList table;
    table.init(ConfigDataCenter::instance()->ItemSubMenu());
    const ItemSubMenu* r = table.getItemSubMenuByID(101);
    // Ends the test on a null record, since the checks below dereference it.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_flag, 2);
    EXPECT_EQ(r->m_lock, 1);
    EXPECT_EQ(r->m_price, 300);
    EXPECT_EQ(r->m_scale, 1);
    EXPECT_EQ(r->m_icon, "icon_101.png");
    EXPECT_EQ(r->m_image, "image_101.png");
    EXPECT_EQ(r->m_itemImage, "tool_101.png");
    EXPECT_EQ(r->m_missionIcon, "mission_101.png");
    EXPECT_EQ(r->m_textureResType, 1);
    EXPECT_EQ(r->m_room, 2);
    EXPECT_EQ(r->m_ePorpUI, 3);
    EXPECT_EQ(r->m_weight, 10);
    EXPECT_EQ(r->m_image2, "image_101_b.png");
}
