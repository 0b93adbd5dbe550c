/*
 * Checks that ads are allowed while the Enum_SaveID_IsShowAd key is absent, and that
 * isEnableShowAd follows the store as the key changes.
 */
#include "Entity/Permission.h"

#include "TableFixtures.h"

#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

TEST(Permission, AdsAreAllowedUntilTheStoreSaysNo) {
    fixtures::useTestDataFolder();
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.removeKey("Enum_SaveID_IsShowAd");
    EXPECT_EQ(Permission::getInstance(), Permission::getInstance());
    EXPECT_TRUE(Permission::getInstance()->isEnableShowAd());
    store.setBool("Enum_SaveID_IsShowAd", false);
    EXPECT_FALSE(Permission::getInstance()->isEnableShowAd());
    store.setBool("Enum_SaveID_IsShowAd", true);
    EXPECT_TRUE(Permission::getInstance()->isEnableShowAd());
    // The store is a shared instance, so the key is not left behind for other tests.
    store.removeKey("Enum_SaveID_IsShowAd");
}
