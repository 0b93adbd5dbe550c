/*
 * Builds one pool record from its JSON element, reading each pool as text parsed into integers, so
 * an absent pool is empty.
 */
#include "Entity/RandomData.h"

#include "Entity/RecordField.h"

RandomData::RandomData(const rapidjson::Value& value)
    : m_id(RecordField::readInt(value, "ID")), m_spaPool(RecordField::readIntList(value, "SpaPool")),
      m_makeupPool(RecordField::readIntList(value, "MakeupPool")),
      m_dressPool(RecordField::readIntList(value, "DressPool")),
      m_luckyPool(RecordField::readIntList(value, "LuckyPool")),
      m_dressShopPool(RecordField::readIntList(value, "DressShopPool")) {}
