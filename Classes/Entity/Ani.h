#pragma once

#include <rapidjson/document.h>

#include <string>

// An animation file, one element of "res/Config/Ani.json".
class Ani {
public:
    explicit Ani(const rapidjson::Value& value);

    int m_id;
    bool m_spine;
    std::string m_filePath;
    std::string m_fileName;
    std::string m_aniName;
};
