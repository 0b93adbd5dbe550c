/*
 * Builds a LuckyList from the fixture table and compares the fields of record 12 with known
 * values, one expectation per field.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/LuckyList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Lucky, ReadsEveryMember) {
    fixtures::useTables("tables");
    LuckyList table;
    table.init(ConfigDataCenter::instance()->Lucky());
    const Lucky* r = table.getLuckyByID(12);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_itemsubID, 101);
    EXPECT_EQ(r->m_name, "Crown");
    EXPECT_EQ(r->m_price, 50);
    EXPECT_EQ(r->m_probability, 7);
}
