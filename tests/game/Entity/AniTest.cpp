/*
 * Loads the animation table into an AniList and checks two rows: 76 with its flag set and both
 * files named, and 77 with the flag off and no second file.
 */
#include "Entity/ConfigDataCenter.h"
#include "Entity/AniList.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Ani, ReadsEveryMember) {
    fixtures::useTables("tables");
    AniList table;
    table.init(ConfigDataCenter::instance()->animation());
    const Ani* r = table.getAniByID(76);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->m_spine);
    EXPECT_EQ(r->m_filePath, "ani/comb.json");
    EXPECT_EQ(r->m_fileName, "ani/comb.atlas");
    EXPECT_EQ(r->m_aniName, "comb");
    EXPECT_FALSE(table.getAniByID(77)->m_spine);
    EXPECT_EQ(table.getAniByID(77)->m_fileName, "");
}
