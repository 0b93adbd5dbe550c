/*
 * Builds a customer from one JSON element in the initialiser list alone, each field looked up by
 * its own member name, so the order of members in the file does not matter. Bad fields fall back
 * one by one and never reject the record.
 */
#include "Entity/Role.h"

#include "Entity/RecordField.h"

// Positions are stored in the file as text such as "{10,20}", not as numbers or arrays.
Role::Role(const rapidjson::Value& value)
    : m_id(RecordField::readInt(value, "ID")), m_lock(RecordField::readFlag(value, "Lock")),
      m_bodyUp(RecordField::readString(value, "Body_up")), m_bodyDown(RecordField::readString(value, "Body_down")),
      m_yanbai(RecordField::readString(value, "Yanbai")), m_eyeball(RecordField::readString(value, "Eyeball")),
      m_spaToufa(RecordField::readString(value, "Spa_Toufa")), m_toufa(RecordField::readString(value, "Toufa")),
      m_closeEye(RecordField::readString(value, "CloseEye")),
      m_yanbaiLeftPos(RecordField::readPoint(value, "YanbaiLeftPos")),
      m_yanbaiRightPos(RecordField::readPoint(value, "YanbaiRightPos")),
      m_eyeBallLeftPos(RecordField::readPoint(value, "EyeBallLeftPos")),
      m_eyeBallRightPos(RecordField::readPoint(value, "EyeBallRightPos")),
      m_closeEyeLeftPos(RecordField::readPoint(value, "CloseEyeLeftPos")),
      m_closeEyeRightPos(RecordField::readPoint(value, "CloseEyeRightPos")) {}
