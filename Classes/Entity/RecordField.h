#pragma once

#include "engine/core/Geometry.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

// Member reads of the configuration records. An absent member reads 0, false or the empty text; a member of
// the wrong kind reads the same and is logged once per read, so a broken table never stops the game.
class RecordField {
public:
    [[nodiscard]] static int readInt(const rapidjson::Value& record, const char* name);
    // A flag: any non-zero number (or true) is true.
    [[nodiscard]] static bool readFlag(const rapidjson::Value& record, const char* name);
    [[nodiscard]] static std::string readString(const rapidjson::Value& record, const char* name);
    // A brace list "{1,2,3}" of integers; "{}" or text without braces gives an empty list.
    [[nodiscard]] static std::vector<int> readIntList(const rapidjson::Value& record, const char* name);
    // "{x,y}" and "{x,y,w,h}".
    [[nodiscard]] static engine::Vec2 readPoint(const rapidjson::Value& record, const char* name);
    [[nodiscard]] static engine::Rect readRect(const rapidjson::Value& record, const char* name);
};
