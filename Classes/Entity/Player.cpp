/*
 * Holds the player's progress and the loaded configuration tables, and links them to the settings
 * store. init loads the tables first and then restores the saved gold, house and room locks; other
 * progress is read from the store when asked for. Most setters write and flush at once, but gold
 * and room locks change in memory and need their save methods. Tool use and video unlocks last for
 * the session. Store keys are built from a fixed prefix plus a number, so each writer and its
 * reader must agree on both.
 */
#include "Entity/Player.h"

#include "App/SceneManager.h"
#include "Entity/ConfigDataCenter.h"
#include "Platform/SoundManage.h"
#include "Sup/SupString.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"

#include <algorithm>
#include <limits>

using sup::SupString;

Player::Player() : Player(engine::SettingsStore::instance()) {}

// Keeps a reference, so the store must outlive the player, whose destructor still writes to it.
Player::Player(engine::SettingsStore& store) : m_store(store) {}

// Gold is the one value written here; unsaved room lock changes are lost.
Player::~Player() {
    saveTotalGoldSum();
}

// The common data must be loaded before readTotalGoldSum, which takes the starting gold from it.
// The target lists are merely emptied, since they are built per customer by initMonsterList.
bool Player::init() {
    ConfigDataCenter* config = ConfigDataCenter::instance();
    m_commonDataList.init(config->CommonData());
    m_itemSubMenuList.init(config->ItemSubMenu());
    m_itemList.init(config->item());
    m_aniList.init(config->animation());
    m_roleList.init(config->role());
    m_randomDataList.init(config->RandomData());
    m_luckyList.init(config->Lucky());
    m_achievementDataList.init(config->Achievement());
    m_monsterList.releaseMonsterList();
    readTotalGoldSum();
    initSubMenuItemStatus();
    readCurrHouseID();
    readRoomLockStatus();
    return true;
}

// -1 stands for no saved total. With nothing stored and a default of 500 in record 1, the player
// starts with 500; a saved 0 stays 0. If record 1 is absent, the total remains -1.
void Player::readTotalGoldSum() {
    m_gold = m_store.getInt("TotalGoldSum", -1);
    CommonData* startingGold = m_commonDataList.getCommonDataByID(1);
    if (m_gold == -1 && startingGold != nullptr) {
        m_gold = startingGold->m_defaultValue;
    }
}

// addGold changes memory alone, so this has to follow it for the new total to reach the store
// before destruction.
void Player::saveTotalGoldSum() {
    storeInt("TotalGoldSum", m_gold);
}

void Player::saveroleid(int id) {
    storeInt("role_id", id);
}

int Player::readroleid() {
    return m_store.getInt("role_id", 0);
}

// Also refreshes m_currHouseId; -1 means no house has been saved.
int Player::readCurrHouseID() {
    m_currHouseId = m_store.getInt("CurrHouseID", -1);
    return m_currHouseId;
}

void Player::saveCurrHouseID(int id) {
    m_currHouseId = id;
    storeInt("CurrHouseID", id);
}

void Player::readRoomLockStatus() {
    m_makeupLock = m_store.getBool("MakeupLock", false);
    m_dressLock = m_store.getBool("DressLock", false);
    m_cameraLock = m_store.getBool("CameraLock", false);
    m_achievementLock = m_store.getBool("Achievement", false);
}

// Writes all four flags and flushes once, so a caller changing one flag stores the others as they
// stand in memory.
void Player::saveRoomLockStatus() {
    m_store.setBool("MakeupLock", m_makeupLock);
    m_store.setBool("DressLock", m_dressLock);
    m_store.setBool("CameraLock", m_cameraLock);
    m_store.setBool("Achievement", m_achievementLock);
    m_store.flush();
}

void Player::saveIsShowTiaojiaoAni() {
    storeBool("IsShowTiaojiaoAni", true);
}

bool Player::readIsShowTiaojiaoAni() {
    return m_store.getBool("IsShowTiaojiaoAni", false);
}

void Player::saveSignInDays(int days) {
    storeInt("SigninDays", days);
}

int Player::readSignInDays() {
    return m_store.getInt("SigninDays", 0);
}

void Player::saveSigninDate(int time) {
    storeInt("SigninDate", time);
}

int Player::readSigninDate() {
    return m_store.getInt("SigninDate", 0);
}

// Stored as the integer 1, not as a bool, so the reader must use getInt too.
void Player::savephotoReward() {
    storeInt("strPhotoReward", 1);
}

bool Player::readphotoReward() {
    return m_store.getInt("strPhotoReward", 0) != 0;
}

void Player::saveHometip(bool shown) {
    storeBool("SHOW_TIP", shown);
}

bool Player::readHometip() {
    return m_store.getBool("SHOW_TIP", false);
}

void Player::saveLuckyemail(bool taken) {
    storeBool("LUCKY_EMAIL", taken);
}

bool Player::readLuckyemail() {
    return m_store.getBool("LUCKY_EMAIL", false);
}

// Each day has its own key: day 3 is stored under "IsGetSigninDays3".
void Player::saveIsGetSignInDays(int day, bool collected) {
    storeBool("IsGetSigninDays" + SupString::int2String(day), collected);
}

bool Player::readIsGetSignInDays(int day) {
    return m_store.getBool("IsGetSigninDays" + SupString::int2String(day), false);
}

void Player::SetSubMenuItemStatusByID(int id, bool unlocked) {
    storeBool("SubmenuItem" + SupString::int2String(id), unlocked);
}

bool Player::GetSubMenuItemStatusByID(int id) {
    return m_store.getBool("SubmenuItem" + SupString::int2String(id), false);
}

// Writes both the session map and the store. GetVideoSubMenuItemStatusByID looks in the map alone,
// so after init it answers false even for an entry whose stored status is true.
void Player::SetVideoSubMenuItemStatusByID(int id, bool unlocked) {
    m_videoUnlocks[id] = unlocked;
    SetSubMenuItemStatusByID(id, unlocked);
}

bool Player::GetVideoSubMenuItemStatusByID(int id) const {
    auto found = m_videoUnlocks.find(id);
    return found != m_videoUnlocks.end() && found->second;
}

void Player::initSubMenuItemStatus() {
    m_videoUnlocks.clear();
}

// Resets achievement progress while the stored "TIME_DAY" is 0. It does not change that value
// itself, so calling it again before something else does wipes the progress again.
void Player::saveAchievementALLID() {
    if (m_store.getInt("TIME_DAY", 0) != 0) {
        return;
    }
    for (int sorting = 1; sorting <= 22; ++sorting) {
        // The state is kept per achievement but the progress per type, so achievements of one type
        // reset the same progress key.
        m_store.setInt("Achievement_stute" + SupString::int2String(sorting), 0);
        if (AchievementData* achievement = m_achievementDataList.getAchievementDataByID(sorting)) {
            m_store.setInt("Achievement" + SupString::int2String(achievement->m_acType), 0);
        }
    }
    m_store.flush();
}

int Player::readAchievementStutueID(int sorting) {
    return m_store.getInt("Achievement_stute" + SupString::int2String(sorting), 0);
}

// Goes from the sorting number to the record's type and reads the progress of that type: if
// achievement 7 has type 3, the key is "Achievement3". An unknown number gives 0.
int Player::readAchievementID(int sorting) {
    AchievementData* achievement = m_achievementDataList.getAchievementDataByID(sorting);
    return achievement ? m_store.getInt("Achievement" + SupString::int2String(achievement->m_acType), 0) : 0;
}

// Takes a type, while readAchievementID takes a sorting number. Type 1 stores the given value;
// types 2 to 5 store 2 and types 6 to 10 add one to the stored count, both ignoring the value. A
// stored 4 under type 6 thus becomes 5. Other types change nothing.
void Player::saveAchievementID(int value, int type) {
    std::string key = "Achievement" + SupString::int2String(type);
    if (type == 1) {
        m_store.setInt(key, value);
    } else if (type >= 2 && type <= 5) {
        m_store.setInt(key, 2);
    } else if (type >= 6 && type <= 10) {
        m_store.setInt(key, m_store.getInt(key, 0) + 1);
    }
    m_store.flush();
}

void Player::saveAchievementshow(int sorting, int value) {
    storeInt("Achievement_show" + SupString::int2String(sorting), value);
}

int Player::readAchievementshow(int sorting) {
    return m_store.getInt("Achievement_show" + SupString::int2String(sorting), 0);
}

// Stores n under its own key, so readLuckyID(4) gives 4 once it has been saved and 0 before. The
// "count" entry rises on each call, even when the same n is saved again.
void Player::saveLuckyID(int n) {
    m_store.setInt("lucky" + SupString::int2String(n), n);
    m_store.setInt("count", m_store.getInt("count", 0) + 1);
    m_store.flush();
}

int Player::readLuckyID(int n) {
    return m_store.getInt("lucky" + SupString::int2String(n), 0);
}

// A slot outside the array is ignored, and getItemUse reports it as ITEM_USE_NONE, so callers need
// no range check.
void Player::setItemUse(int slot, EItemUseType use) {
    if (slot >= 0 && slot < kItemUseSlots) {
        m_itemUse[slot] = use;
    }
}

int Player::getItemUse(int slot) const {
    return slot >= 0 && slot < kItemUseSlots ? m_itemUse[slot] : ITEM_USE_NONE;
}

void Player::initUseArr() {
    std::fill(std::begin(m_itemUse), std::end(m_itemUse), ITEM_USE_NONE);
}

// This and the three animation getters below look the id up on each call; an unknown id gives
// false or an empty string.
bool Player::getSpine(int aniId) const {
    Ani* ani = m_aniList.getAniByID(aniId);
    return ani != nullptr && ani->m_spine;
}

std::string Player::getFilePath(int aniId) const {
    Ani* ani = m_aniList.getAniByID(aniId);
    return ani ? ani->m_filePath : std::string();
}

std::string Player::getSktAtlas(int aniId) const {
    Ani* ani = m_aniList.getAniByID(aniId);
    return ani ? ani->m_fileName : std::string();
}

std::string Player::getAnimationName(int aniId) const {
    Ani* ani = m_aniList.getAniByID(aniId);
    return ani ? ani->m_aniName : std::string();
}

std::string Player::getIconResByID(int entryId) const {
    ItemSubMenu* entry = m_itemSubMenuList.getItemSubMenuByID(entryId);
    return entry ? entry->m_icon : std::string();
}

std::string Player::getImageResByID(int entryId) const {
    ItemSubMenu* entry = m_itemSubMenuList.getItemSubMenuByID(entryId);
    return entry ? entry->m_image : std::string();
}

// Looked up afresh on each call, so it follows a change of m_currRoleId.
Role* Player::getCurrRole() const {
    return m_roleList.getRoleByID(m_currRoleId);
}

void Player::releaseMonsterList() {
    m_monsterList.releaseMonsterList();
}

// Hands out a reward of 100 in the way the current scene expects. In the game and select scenes
// the amount travels in a notification and this method leaves the gold alone; in the home scene it
// adds and saves the gold itself. Other scenes get no reward, and their music stays stopped.
void Player::jiesuan() {
    engine::NotificationCenter& notifications = engine::NotificationCenter::instance();
    notifications.post("REMOVE_STORY");
    storeInt("Daoju_fan", 0);
    SoundManage* sound = SoundManage::instance();
    sound->stopMusic();
    switch (SceneManager::instance()->getCurrentSceneId()) {
    case SCENE_GAME:
        sound->playMusic(SOUND_MUSIC_GAME);
        notifications.post("GAME_ZHONG_GLOB", engine::IntegerBox::create(100));
        break;
    case SCENE_SELECT:
        sound->playMusic(SOUND_MUSIC_GAME);
        notifications.post("Glob_lucky", engine::IntegerBox::create(100));
        // The two flags are one-shot requests: each posts its removal notice once and is then
        // cleared.
        if (m_removeAchievementForm) {
            notifications.post("REMOVE_UIAchievement");
            m_removeAchievementForm = false;
        }
        if (m_removeHome) {
            notifications.post("REMOVE_HOME");
            m_removeHome = false;
        }
        break;
    case SCENE_HOME:
        sound->playMusic(SOUND_MUSIC_LOGO);
        // Set before the notification, so a handler running during the post can read the amount.
        // The gold is added after it, so such a handler still sees the old total.
        m_pendingRewardAmount = 100;
        notifications.post("TANGCHU_GLOB");
        addGold(100);
        saveTotalGoldSum();
        break;
    default:
        break;
    }
}

// Clamps instead of wrapping: adding 100 to a total 50 below the int maximum gives the maximum.
// The builtin stores the wrapped sum even on overflow, so m_gold must be overwritten; the sign of
// the amount tells which limit was passed.
void Player::addGold(int amount) {
    if (__builtin_add_overflow(m_gold, amount, &m_gold)) {
        m_gold = amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
}

// Restarts the background music for the current scene; every scene but home gets the game music,
// including those that jiesuan leaves silent.
void Player::soundpl() {
    SoundManage* sound = SoundManage::instance();
    sound->stopMusic();
    sound->playMusic(SceneManager::instance()->getCurrentSceneId() == SCENE_HOME ? SOUND_MUSIC_LOGO : SOUND_MUSIC_GAME);
}

// Flushes on every call. Methods that write several keys use m_store directly and flush once at
// the end.
void Player::storeInt(const std::string& key, int value) {
    m_store.setInt(key, value);
    m_store.flush();
}

void Player::storeBool(const std::string& key, bool value) {
    m_store.setBool(key, value);
    m_store.flush();
}
