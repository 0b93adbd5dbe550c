/*
 * Fills a constant's record from JSON; Player takes the starting gold from record 1's
 * m_defaultValue.
 */
#include "Entity/CommonData.h"

#include "Entity/RecordField.h"

CommonData::CommonData(const rapidjson::Value& value)
    : m_id(RecordField::readInt(value, "ID")), m_defaultValue(RecordField::readInt(value, "DefaultValue")),
      m_price(RecordField::readInt(value, "Price")) {}
