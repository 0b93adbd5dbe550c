/*
 * Builds an achievement from one JSON object, each field under the table's own key spelling:
 * "instructions" is lower-case, "Image_cn" mixed.
 */
#include "Entity/AchievementData.h"

#include "Entity/RecordField.h"

// The strings are owned copies, so the record stays usable after its JSON document is purged.
AchievementData::AchievementData(const rapidjson::Value& value)
    : m_sorting(RecordField::readInt(value, "Sorting")), m_acType(RecordField::readInt(value, "Ac_Type")),
      m_requirement(RecordField::readInt(value, "Requirement")), m_reward(RecordField::readInt(value, "Reward")),
      m_icon(RecordField::readString(value, "Icon")), m_image(RecordField::readString(value, "Image")),
      m_imageCn(RecordField::readString(value, "Image_cn")), m_message(RecordField::readString(value, "Message")),
      m_messageCn(RecordField::readString(value, "Message_cn")),
      m_instructions(RecordField::readString(value, "instructions")) {}
