/*
 * Plain record filled once from JSON; Player finds it by m_sorting.
 */
#pragma once

#include <rapidjson/document.h>

#include <string>

// An achievement, one element of "res/Config/Achievement.json".
class AchievementData {
public:
    explicit AchievementData(const rapidjson::Value& value);

    int m_sorting;
    // Player builds the progress key from this, so records sharing a type share progress.
    int m_acType;
    int m_requirement;
    int m_reward;
    std::string m_icon;
    std::string m_image;
    std::string m_imageCn;
    std::string m_message;
    std::string m_messageCn;
    std::string m_instructions;
};
