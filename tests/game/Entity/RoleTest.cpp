/*
 * Loads the role table and compares record 0 with known values: picture names, positions turned
 * into points, and the lock flag, which record 1 shows in its set state.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/RoleList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Role, ReadsEveryMember) {
    fixtures::useTables("tables");
    RoleList table;
    table.init(ConfigDataCenter::instance()->role());
    const Role* r = table.getRoleByID(0);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->m_lock);
    EXPECT_EQ(r->m_bodyUp, "up0.png");
    EXPECT_EQ(r->m_bodyDown, "down0.png");
    EXPECT_EQ(r->m_yanbai, "white0.png");
    EXPECT_EQ(r->m_eyeball, "ball0.png");
    EXPECT_EQ(r->m_spaToufa, "spahair0.png");
    EXPECT_EQ(r->m_toufa, "hair0.png");
    EXPECT_EQ(r->m_closeEye, "closed0.png");
    // The six expected positions all differ, so a member filled from another one's entry would
    // fail.
    EXPECT_EQ(r->m_yanbaiLeftPos, engine::Vec2(10, 20));
    EXPECT_EQ(r->m_yanbaiRightPos, engine::Vec2(30, 20));
    EXPECT_EQ(r->m_eyeBallLeftPos, engine::Vec2(11, 21));
    EXPECT_EQ(r->m_eyeBallRightPos, engine::Vec2(31, 21));
    EXPECT_EQ(r->m_closeEyeLeftPos, engine::Vec2(12, 22));
    EXPECT_EQ(r->m_closeEyeRightPos, engine::Vec2(0, 0)); // empty text
    EXPECT_TRUE(table.getRoleByID(1)->m_lock);            // a JSON true
}
