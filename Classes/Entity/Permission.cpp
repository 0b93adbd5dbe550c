/*
 * Reads the ad setting through a single instance that is built on first use.
 */
#include "Entity/Permission.h"

#include "engine/core/SettingsStore.h"

Permission* Permission::getInstance() {
    static Permission permission;
    return &permission;
}

bool Permission::isEnableShowAd() const {
    return engine::SettingsStore::instance().getBool("Enum_SaveID_IsShowAd", true);
}
