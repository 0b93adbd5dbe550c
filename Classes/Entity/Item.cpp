/*
 * Reads a tool record from JSON and answers lookups in its animation and sound lists. Both lookups
 * go through one bounds-checked helper, so a list shorter than the enum gives a fallback value
 * instead of an invalid read.
 */
#include "Entity/Item.h"

#include "Entity/RecordField.h"

#include "engine/core/Log.h"

namespace {

// The element, or `fallback` with the assertion line of the caller when the list is too short.
int elementOr(const std::vector<int>& list, int index, int fallback, const char* function, int line) {
    // The negative test must come before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::log("%s function:%s line:%d", "Classes/Entity/Item", function, line);
        return fallback;
    }
    return list[static_cast<size_t>(index)];
}

} // namespace

Item::Item(const rapidjson::Value& value)
    : m_id(RecordField::readInt(value, "ID")), m_scene(RecordField::readInt(value, "scene")),
      m_isMultiple(RecordField::readInt(value, "IsMultiple")),
      m_iconResID(RecordField::readIntList(value, "IconResID")),
      m_graphicsType(RecordField::readInt(value, "GraphicsType")),
      m_brushOrEraser(RecordField::readInt(value, "BrushOrEraser")), m_trigger(RecordField::readRect(value, "Trigger")),
      m_soundID(RecordField::readIntList(value, "SoundID")), m_aniID(RecordField::readIntList(value, "AniID")),
      m_configPos(RecordField::readPoint(value, "ConfigPos")),
      m_roleAniType(RecordField::readInt(value, "RoleAniType")), m_moveRange(RecordField::readRect(value, "MoveRange")),
      m_coinDNC(RecordField::readInt(value, "Coin_DNC")), m_coinC(RecordField::readInt(value, "Coin_C")),
      m_processID(RecordField::readInt(value, "ProcessID")) {}

// The function name and line are taken here, so the log points to this lookup and not to the
// helper.
int Item::getAniID(EItemAniType t) const {
    return elementOr(m_aniID, t, 0, __func__, __LINE__);
}

// On -1 the loop argument is left untouched, so callers should test the result before using it. An
// entry of 105 gives loop 1 and sound 5; an entry of 7 gives loop 0 and sound 7.
int Item::getSoundID(EItemSoundType t, int& loop) const {
    int entry = elementOr(m_soundID, t, -1, __func__, __LINE__);
    // Covers both a -1 written in the table and an index outside the list.
    if (entry == -1) {
        return -1;
    }
    loop = entry / 100;
    return entry % 100;
}
