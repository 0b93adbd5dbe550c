/*
 * Copies one prize out of its JSON object; m_itemsubID and m_probability are kept as read, without
 * checks here.
 */
#include "Entity/Lucky.h"

#include "Entity/RecordField.h"

Lucky::Lucky(const rapidjson::Value& value)
    : m_id(RecordField::readInt(value, "ID")), m_itemsubID(RecordField::readInt(value, "ItemsubID")),
      m_name(RecordField::readString(value, "Name")), m_price(RecordField::readInt(value, "Price")),
      m_probability(RecordField::readInt(value, "probability")) {}
