/*
 * Copies one animation record out of its JSON object, so it does not depend on the parsed document
 * afterwards.
 */
#include "Entity/Ani.h"

#include "Entity/RecordField.h"

Ani::Ani(const rapidjson::Value& value)
    : m_id(RecordField::readInt(value, "ID")), m_spine(RecordField::readFlag(value, "Spine")),
      m_filePath(RecordField::readString(value, "FilePath")), m_fileName(RecordField::readString(value, "FileName")),
      m_aniName(RecordField::readString(value, "AniName")) {}
