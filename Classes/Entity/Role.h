/*
 * Holds one customer's lock flag, picture names and left and right face positions as plain public
 * data, filled once by the constructor.
 */
#pragma once

#include "engine/core/Geometry.h"

#include <rapidjson/document.h>

#include <string>

// A customer, one element of "res/Config/Role.json"; positions in design points.
class Role {
public:
    explicit Role(const rapidjson::Value& value);

    // The key in RoleList; an element without "ID" reads 0 and takes that key.
    int m_id;
    bool m_lock;
    std::string m_bodyUp;
    std::string m_bodyDown;
    std::string m_yanbai;
    std::string m_eyeball;
    std::string m_spaToufa;
    std::string m_toufa;
    std::string m_closeEye;
    engine::Vec2 m_yanbaiLeftPos;
    engine::Vec2 m_yanbaiRightPos;
    engine::Vec2 m_eyeBallLeftPos;
    engine::Vec2 m_eyeBallRightPos;
    engine::Vec2 m_closeEyeLeftPos;
    engine::Vec2 m_closeEyeRightPos;
};
