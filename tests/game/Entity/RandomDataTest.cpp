/*
 * Loads the RandomData table and checks how the pools of record 0 become lists of numbers,
 * including those that come out empty.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/RandomDataList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RandomData, ReadsEveryPool) {
    fixtures::useTables("tables");
    RandomDataList table;
    table.init(ConfigDataCenter::instance()->RandomData());
    const RandomData* r = table.getRandomDataByID(0);
    ASSERT_NE(r, nullptr);
    using Ints = std::vector<int>;
    EXPECT_EQ(r->m_spaPool, (Ints{101, 102}));
    EXPECT_EQ(r->m_makeupPool, Ints{});
    // The 0 stays in the list, so the entry after it keeps its position.
    EXPECT_EQ(r->m_dressPool, (Ints{201, 0, 203}));
    EXPECT_EQ(r->m_luckyPool, Ints{}); // no braces
    EXPECT_EQ(r->m_dressShopPool, Ints{7});
}
