#pragma once

#include "Sup/Singleton.h"

#include <rapidjson/document.h>

// One accessor per configuration file: each returns the parsed root of its file (through JsonReader, so the
// file is read once) or a null value when the file is missing or broken; each purge twin drops the cached
// document and answers whether one was cached. Destroying the center purges every cached document.
class ConfigDataCenter : public sup::Singleton<ConfigDataCenter> {
public:
    ConfigDataCenter() = default;
    ~ConfigDataCenter() override;
    ConfigDataCenter(const ConfigDataCenter&) = delete;
    ConfigDataCenter& operator=(const ConfigDataCenter&) = delete;

    [[nodiscard]] const rapidjson::Value& item();
    // The role id is only remembered; every role reads the same file.
    [[nodiscard]] const rapidjson::Value& monster(int roleId);
    [[nodiscard]] const rapidjson::Value& animation();
    [[nodiscard]] const rapidjson::Value& role();
    [[nodiscard]] const rapidjson::Value& ItemSubMenu();
    [[nodiscard]] const rapidjson::Value& Lucky();
    [[nodiscard]] const rapidjson::Value& Achievement();
    [[nodiscard]] const rapidjson::Value& CommonData();
    [[nodiscard]] const rapidjson::Value& RandomData();
    // Element 1 of the two-element message array when the stored bool "JumpLanguageType" is true, else
    // element 0; null (logged) when the file has no such element.
    [[nodiscard]] const rapidjson::Value& messageBox();
    [[nodiscard]] const rapidjson::Value& gather();
    [[nodiscard]] const rapidjson::Value& text();
    [[nodiscard]] const rapidjson::Value& Level();

    bool purgeItem();
    bool purgeMonster();
    bool purgeAnimation();
    bool purgeRole();
    bool purgeItemSubMenu();
    bool purgeLucky();
    bool purgeAchievement();
    bool purgeCommonData();
    bool purgeRandomData();
    bool purgeMessageBox();
    bool purgeGather();
    bool purgeText();
    bool purgeLevel();

    [[nodiscard]] int getMonsterRoleId() const { return m_monsterRoleId; }

private:
    int m_monsterRoleId = 0;
};
