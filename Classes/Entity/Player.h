#pragma once

#include "Entity/AchievementDataList.h"
#include "Entity/AniList.h"
#include "Entity/CommonDataList.h"
#include "Entity/EGameRoom.h"
#include "Entity/EItemUseType.h"
#include "Entity/ItemList.h"
#include "Entity/ItemSubMenuList.h"
#include "Entity/LuckyList.h"
#include "Entity/MonsterList.h"
#include "Entity/RandomDataList.h"
#include "Entity/RoleList.h"

#include "engine/core/RefCounted.h"

#include <map>
#include <string>

namespace engine {
class SettingsStore;
}

// The player's progress in memory, the stored settings it is saved in (written through and flushed on every
// save) and every configuration table. Made by EntityMgr at launch; owns its tables. Main thread only.
class Player : public engine::RefCounted {
public:
    static constexpr int kItemUseSlots = 48;

    // Over the game's own store, or a given one (a store in another folder, for a test).
    Player();
    explicit Player(engine::SettingsStore& store);
    // Saves the gold once more.
    ~Player() override;

    // Builds the tables and reads the saved state. Always true.
    bool init();

    void readTotalGoldSum();
    void saveTotalGoldSum();
    // Adds (or with a negative amount takes) gold in memory, stopping at the int limits instead of wrapping.
    void addGold(int amount);

    void saveroleid(int id);
    [[nodiscard]] int readroleid();
    int readCurrHouseID();
    void saveCurrHouseID(int id);
    void readRoomLockStatus();
    void saveRoomLockStatus();

    void saveIsShowTiaojiaoAni();
    [[nodiscard]] bool readIsShowTiaojiaoAni();
    void saveSignInDays(int days);
    [[nodiscard]] int readSignInDays();
    void saveSigninDate(int time);
    [[nodiscard]] int readSigninDate();
    void savephotoReward();
    [[nodiscard]] bool readphotoReward();
    void saveHometip(bool shown);
    [[nodiscard]] bool readHometip();
    void saveLuckyemail(bool taken);
    [[nodiscard]] bool readLuckyemail();
    void saveIsGetSignInDays(int day, bool collected);
    [[nodiscard]] bool readIsGetSignInDays(int day);

    void SetSubMenuItemStatusByID(int id, bool unlocked);
    [[nodiscard]] bool GetSubMenuItemStatusByID(int id);
    // Also stored like SetSubMenuItemStatusByID; the in-memory map lives for this run only.
    void SetVideoSubMenuItemStatusByID(int id, bool unlocked);
    [[nodiscard]] bool GetVideoSubMenuItemStatusByID(int id) const;
    void initSubMenuItemStatus();

    // On the very first launch ("TIME_DAY" still 0): every achievement state and counter back to 0.
    void saveAchievementALLID();
    [[nodiscard]] int readAchievementStutueID(int sorting);
    // The progress counter of the type of achievement `sorting`; 0 for an unknown achievement.
    [[nodiscard]] int readAchievementID(int sorting);
    // Type 1 stores value; types 2-5 store 2; types 6-10 count one up; other types store nothing.
    void saveAchievementID(int value, int type);
    void saveAchievementshow(int sorting, int value);
    [[nodiscard]] int readAchievementshow(int sorting);

    // Marks lucky prize n won and counts it.
    void saveLuckyID(int n);
    [[nodiscard]] int readLuckyID(int n);

    // Slots 0-47; other slots are ignored (set) or read as ITEM_USE_NONE.
    void setItemUse(int slot, EItemUseType use);
    [[nodiscard]] int getItemUse(int slot) const;
    void initUseArr();

    // Fields of the Ani and ItemSubMenu records; false or "" for an unknown id.
    [[nodiscard]] bool getSpine(int aniId) const;
    [[nodiscard]] std::string getFilePath(int aniId) const;
    [[nodiscard]] std::string getSktAtlas(int aniId) const;
    [[nodiscard]] std::string getAnimationName(int aniId) const;
    [[nodiscard]] std::string getIconResByID(int entryId) const;
    [[nodiscard]] std::string getImageResByID(int entryId) const;
    // The Role of the current customer, or null.
    [[nodiscard]] Role* getCurrRole() const;
    void releaseMonsterList();

    // The settlement of a won mini-game: "Daoju_fan" 0, the music of the current scene, and 100 gold posted
    // to the screen that pays it ("GAME_ZHONG_GLOB" in a room, "Glob_lucky" in the hub) or, on the home
    // screen, added here and announced with "TANGCHU_GLOB".
    void jiesuan();
    // Restarts the music of the current scene: id 0 on the home screen, 1 elsewhere.
    void soundpl();

    int m_gold = 0;
    int m_currHouseId = -1;
    bool m_makeupLock = false;
    bool m_dressLock = false;
    bool m_cameraLock = false;
    bool m_achievementLock = false;
    bool m_removeAchievementForm = false;
    bool m_removeHome = false;
    bool m_fromHome = false;
    bool m_signInAvailable = false;
    bool m_housePictureToggle = false;
    bool m_resultsShown = false;
    int m_videoPurpose = 1;
    int m_videoArgument = 0;
    int m_lastRequestRoom = -1;
    int m_lastRequestItem = -1;
    bool m_requestFulfilled = false;
    bool m_entryAd = false;
    EGameRoom m_currRoom = ROOM_SPA;
    bool m_alternativePictures = false;
    int m_garmentSlot = 37;
    int m_garmentItem = 131;
    int m_pendingRewardAmount = 0;
    bool m_rewardPending = false;
    int m_languageFlag = 0;
    int m_currRoleId = -1;

    CommonDataList m_commonDataList;
    ItemSubMenuList m_itemSubMenuList;
    ItemList m_itemList;
    AniList m_aniList;
    RoleList m_roleList;
    RandomDataList m_randomDataList;
    LuckyList m_luckyList;
    AchievementDataList m_achievementDataList;
    MonsterList m_monsterList;

private:
    void storeInt(const std::string& key, int value);
    void storeBool(const std::string& key, bool value);

    engine::SettingsStore& m_store;
    int m_itemUse[kItemUseSlots] = {};
    std::map<int, bool> m_videoUnlocks;
};
