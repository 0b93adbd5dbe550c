/*
 * Maps each configuration file to one accessor and one purge method, both passing the same path
 * constant to JsonReader, which owns the parsed documents. The references handed out point into
 * that cache, so they die when the matching purge, the destructor or JsonReader itself drops the
 * document. Callers copy what they need into records first, as the tables do when Player::init
 * loads them.
 */
#include "Entity/ConfigDataCenter.h"

#include "Entity/JsonReader.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace {

// The path is also the cache key: an accessor and its purge twin must use the same constant, or
// the purge would miss the document.
constexpr const char* kItem = "res/Config/Item.json";
constexpr const char* kMonster = "res/Config/Monster.json";
constexpr const char* kAnimation = "res/Config/Ani.json";
constexpr const char* kRole = "res/Config/Role.json";
constexpr const char* kItemSubMenu = "res/Config/ItemSubMenu.json";
constexpr const char* kLucky = "res/Config/Lucky.json";
constexpr const char* kAchievement = "res/Config/Achievement.json";
constexpr const char* kCommonData = "res/Config/commonData.json";
constexpr const char* kRandomData = "res/Config/RandomData.json";
constexpr const char* kMessageBox = "res/Config/messageBox.json";
constexpr const char* kGather = "res/Config/gather.json";
// Unlike the others, this path has no "res/Config/" prefix.
constexpr const char* kText = "text.json";
constexpr const char* kLevel = "res/Config/Level.json";

const rapidjson::Value& open(const char* path) {
    return JsonReader::instance()->open(path);
}
bool purge(const char* path) {
    return JsonReader::instance()->purge(path);
}

} // namespace

// Empties the whole reader, including documents that other code opened through JsonReader
// directly.
ConfigDataCenter::~ConfigDataCenter() {
    JsonReader::instance()->purgeAll();
}

const rapidjson::Value& ConfigDataCenter::item() {
    return open(kItem);
}

// The id does not select a file or filter the records; it can be read back through
// getMonsterRoleId.
const rapidjson::Value& ConfigDataCenter::monster(int roleId) {
    m_monsterRoleId = roleId;
    return open(kMonster);
}

const rapidjson::Value& ConfigDataCenter::animation() {
    return open(kAnimation);
}
const rapidjson::Value& ConfigDataCenter::role() {
    return open(kRole);
}
const rapidjson::Value& ConfigDataCenter::ItemSubMenu() {
    return open(kItemSubMenu);
}
const rapidjson::Value& ConfigDataCenter::Lucky() {
    return open(kLucky);
}
const rapidjson::Value& ConfigDataCenter::Achievement() {
    return open(kAchievement);
}
const rapidjson::Value& ConfigDataCenter::CommonData() {
    return open(kCommonData);
}
const rapidjson::Value& ConfigDataCenter::RandomData() {
    return open(kRandomData);
}

// The setting is read on each call, so a changed language takes effect at the next call without a
// purge. Both languages share one cached document, and purgeMessageBox drops them together.
const rapidjson::Value& ConfigDataCenter::messageBox() {
    // Static because the method returns a reference, which must outlive the call.
    static const rapidjson::Value none;
    const rapidjson::Value& root = open(kMessageBox);
    rapidjson::SizeType index = engine::SettingsStore::instance().getBool("JumpLanguageType", false) ? 1 : 0;
    // The index must be below the size: with one element, index 0 passes but index 1 gives the
    // null value.
    if (!root.IsArray() || root.Size() <= index) {
        // JsonReader has already logged a missing or broken file, which arrives here as null, so
        // it is not reported twice.
        if (!root.IsNull()) {
            engine::log("JSON: message table has no element %u (%s): expected an array of two objects", index,
                        kMessageBox);
        }
        return none;
    }
    return root[index];
}

const rapidjson::Value& ConfigDataCenter::gather() {
    return open(kGather);
}
const rapidjson::Value& ConfigDataCenter::text() {
    return open(kText);
}
const rapidjson::Value& ConfigDataCenter::Level() {
    return open(kLevel);
}

bool ConfigDataCenter::purgeItem() {
    return purge(kItem);
}
bool ConfigDataCenter::purgeMonster() {
    return purge(kMonster);
}
bool ConfigDataCenter::purgeAnimation() {
    return purge(kAnimation);
}
bool ConfigDataCenter::purgeRole() {
    return purge(kRole);
}
bool ConfigDataCenter::purgeItemSubMenu() {
    return purge(kItemSubMenu);
}
bool ConfigDataCenter::purgeLucky() {
    return purge(kLucky);
}
bool ConfigDataCenter::purgeAchievement() {
    return purge(kAchievement);
}
bool ConfigDataCenter::purgeCommonData() {
    return purge(kCommonData);
}
bool ConfigDataCenter::purgeRandomData() {
    return purge(kRandomData);
}
bool ConfigDataCenter::purgeMessageBox() {
    return purge(kMessageBox);
}
bool ConfigDataCenter::purgeGather() {
    return purge(kGather);
}
bool ConfigDataCenter::purgeText() {
    return purge(kText);
}
bool ConfigDataCenter::purgeLevel() {
    return purge(kLevel);
}
