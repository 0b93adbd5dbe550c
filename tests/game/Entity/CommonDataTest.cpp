/*
 * Loads the common data table into a CommonDataList, looks up row 2 by its ID and checks its
 * default value and price.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/CommonDataList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CommonData, ReadsEveryMember) {
    fixtures::useTables("tables");
    CommonDataList table;
    table.init(ConfigDataCenter::instance()->CommonData());
    const CommonData* r = table.getCommonDataByID(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_defaultValue, 5);
    EXPECT_EQ(r->m_price, 80);
}
