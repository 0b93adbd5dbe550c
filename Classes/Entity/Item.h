#pragma once

#include "engine/core/Geometry.h"

#include <rapidjson/document.h>

#include <vector>

// Indices into a tool's "AniID" list.
enum EItemAniType : int { ITEM_ANI_TOUCH = 0, ITEM_ANI_TRIGGER = 1, ITEM_ANI_HIT = 2, ITEM_ANI_RELEASE = 3 };

// Indices into a tool's "SoundID" list.
enum EItemSoundType : int {
    ITEM_SOUND_TOUCH = 0,
    ITEM_SOUND_TRIGGER = 1,
    ITEM_SOUND_HIT = 2,
    ITEM_SOUND_DISAPPEAR = 3
};

// A tool of the makeover rooms, one element of "res/Config/Item.json". Rectangles and points in design points.
class Item {
public:
    explicit Item(const rapidjson::Value& value);

    // The Ani id for t; 0 (none) and an assertion line when the list has no element t.
    [[nodiscard]] int getAniID(EItemAniType t) const;
    // The sound id for t, with loop set to whether it loops; -1 when the tool has no sound there (an index
    // outside the list also logs an assertion line). An entry is loop * 100 + sound id.
    [[nodiscard]] int getSoundID(EItemSoundType t, int& loop) const;

    int m_id;
    int m_scene;
    int m_isMultiple;
    std::vector<int> m_iconResID;
    int m_graphicsType;
    int m_brushOrEraser;
    engine::Rect m_trigger;
    std::vector<int> m_soundID;
    std::vector<int> m_aniID;
    engine::Vec2 m_configPos;
    int m_roleAniType;
    engine::Rect m_moveRange;
    int m_coinDNC;
    int m_coinC;
    int m_processID;
};

// The chief header of the game data records: the tool record brings the other records and enums along. The
// tables and the player come with "Entity/Player.h".
#include "Entity/AchievementData.h"
#include "Entity/Ani.h"
#include "Entity/CommonData.h"
#include "Entity/EGameRoom.h"
#include "Entity/EItemUseType.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Lucky.h"
#include "Entity/Monster.h"
#include "Entity/RandomData.h"
#include "Entity/Role.h"
