/*
 * Takes one manager through creating, asking again for and clearing its player: a second
 * createPlayer hands back the same object, and clearPlayer leaves m_player null.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"

#include "TableFixtures.h"

#include <gtest/gtest.h>

TEST(EntityMgr, CreatePlayerMakesOneInitialisedPlayer) {
    fixtures::useTestDataFolder();
    fixtures::useTables("tables");
    EntityMgr manager;
    EXPECT_EQ(manager.m_player, nullptr);
    Player* player = manager.createPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager.m_player, player);
    EXPECT_NE(player->m_itemList.getItemByID(3), nullptr);
    EXPECT_EQ(manager.createPlayer(), player);
    manager.clearPlayer();
    EXPECT_EQ(manager.m_player, nullptr);
    // Clearing when there is no player must be harmless.
    manager.clearPlayer();
    manager.createPlayer(); // destroyed with the manager
}
