#pragma once

#include <rapidjson/document.h>

#include <string>

// A lucky-draw prize, one element of "res/Config/Lucky.json".
class Lucky {
public:
    explicit Lucky(const rapidjson::Value& value);

    int m_id;
    int m_itemsubID;
    std::string m_name;
    int m_price;
    int m_probability;
};
