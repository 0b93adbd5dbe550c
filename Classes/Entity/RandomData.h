#pragma once

#include <rapidjson/document.h>

#include <vector>

// The random pools of one role (sub-menu item ids), one element of "res/Config/RandomData.json".
class RandomData {
public:
    explicit RandomData(const rapidjson::Value& value);

    int m_id;
    std::vector<int> m_spaPool;
    std::vector<int> m_makeupPool;
    std::vector<int> m_dressPool;
    std::vector<int> m_luckyPool;
    std::vector<int> m_dressShopPool;
};
