#pragma once

#include <rapidjson/document.h>

// A game constant with its default value and price, one element of "res/Config/commonData.json".
class CommonData {
public:
    explicit CommonData(const rapidjson::Value& value);

    int m_id;
    int m_defaultValue;
    int m_price;
};
