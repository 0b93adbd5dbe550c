#pragma once

#include "engine/core/Geometry.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

// A target the tools act on, one element of "res/Config/Monster.json"; the position is in design points.
class Monster {
public:
    explicit Monster(const rapidjson::Value& value);

    int m_sceneID;
    int m_type;
    std::vector<int> m_itemType;
    int m_id;
    std::string m_defaultPic;
    int m_graphicsBoardMode;
    std::string m_brushImg;
    std::vector<int> m_imageID;
    engine::Vec2 m_pos;
    bool m_visible;
    int m_doneNum;
    int m_flag;
    int m_scale;
    int m_rotation;
    int m_aniID;
    int m_addType;
    int m_zorder;
    std::vector<int> m_processId;
};
