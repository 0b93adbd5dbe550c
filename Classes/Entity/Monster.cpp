/*
 * Fills a target record from its JSON object. MonsterList then files it by m_sceneID and m_type
 * and searches by m_id, so these three decide where it can be found.
 */
#include "Entity/Monster.h"

#include "Entity/RecordField.h"

// "ItemType", "ImageID" and "ProcessId" are lists, while "AniID" is a single number here, unlike
// the list of the same name in the tool records.
Monster::Monster(const rapidjson::Value& value)
    : m_sceneID(RecordField::readInt(value, "SceneID")), m_type(RecordField::readInt(value, "Type")),
      m_itemType(RecordField::readIntList(value, "ItemType")), m_id(RecordField::readInt(value, "ID")),
      m_defaultPic(RecordField::readString(value, "DefaultPic")),
      m_graphicsBoardMode(RecordField::readInt(value, "GraphicsBoardMode")),
      m_brushImg(RecordField::readString(value, "BrushImg")), m_imageID(RecordField::readIntList(value, "ImageID")),
      m_pos(RecordField::readPoint(value, "Pos")), m_visible(RecordField::readFlag(value, "Visible")),
      m_doneNum(RecordField::readInt(value, "DoneNum")), m_flag(RecordField::readInt(value, "Flag")),
      m_scale(RecordField::readInt(value, "Scale")), m_rotation(RecordField::readInt(value, "Rotation")),
      m_aniID(RecordField::readInt(value, "AniID")), m_addType(RecordField::readInt(value, "AddType")),
      m_zorder(RecordField::readInt(value, "Zorder")), m_processId(RecordField::readIntList(value, "ProcessId")) {}
