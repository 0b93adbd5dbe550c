#pragma once

#include <rapidjson/document.h>

#include <string>

// An entry of a room's sub-menu (garment, hair style, colour), one element of "res/Config/ItemSubMenu.json".
class ItemSubMenu {
public:
    explicit ItemSubMenu(const rapidjson::Value& value);

    int m_id;
    int m_flag;
    int m_lock;
    int m_price;
    int m_scale;
    std::string m_icon;
    std::string m_image;
    std::string m_itemImage;
    std::string m_missionIcon;
    int m_textureResType;
    int m_room;
    int m_ePorpUI;
    int m_weight;
    std::string m_image2;
};
