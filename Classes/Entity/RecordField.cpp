/*
 * Reads configuration members by name on top of one lookup that tells an absent member from a
 * present one. Integers, flags and strings check the JSON type themselves, while lists, points and
 * rectangles go through readString and then a text parser.
 */
#include "Entity/RecordField.h"

#include "Sup/SupUtils.h"

#include "engine/core/Log.h"

namespace {

// Null means the member is absent. A member holding JSON null is still found, so the readers log
// it as the wrong kind.
const rapidjson::Value* member(const rapidjson::Value& record, const char* name) {
    // FindMember may be called only on an object.
    if (!record.IsObject()) {
        return nullptr;
    }
    auto found = record.FindMember(name);
    return found == record.MemberEnd() ? nullptr : &found->value;
}

void logWrongKind(const char* name, const char* expected) {
    engine::log("TABLE: member \"%s\" ignored: not %s", name, expected);
}

} // namespace

int RecordField::readInt(const rapidjson::Value& record, const char* name) {
    const rapidjson::Value* value = member(record, name);
    if (value == nullptr) {
        return 0;
    }
    // Fractions and numbers beyond 32 bits fail here too: 3000000000 is logged and reads 0.
    if (!value->IsInt()) {
        logWrongKind(name, "a 32-bit integer");
        return 0;
    }
    return value->GetInt();
}

bool RecordField::readFlag(const rapidjson::Value& record, const char* name) {
    const rapidjson::Value* value = member(record, name);
    if (value != nullptr && value->IsBool()) {
        return value->GetBool();
    }
    // Anything but a JSON bool is judged as an integer: 2 gives true, while the string "1" is
    // logged and gives false.
    return readInt(record, name) != 0;
}

std::string RecordField::readString(const rapidjson::Value& record, const char* name) {
    const rapidjson::Value* value = member(record, name);
    if (value == nullptr) {
        return {};
    }
    if (!value->IsString()) {
        logWrongKind(name, "a string");
        return {};
    }
    return std::string(value->GetString(), value->GetStringLength());
}

std::vector<int> RecordField::readIntList(const rapidjson::Value& record, const char* name) {
    return sup::SupUtils::SplitStringToInt(readString(record, name), ",");
}

engine::Vec2 RecordField::readPoint(const rapidjson::Value& record, const char* name) {
    return sup::SupUtils::toPoint(readString(record, name).c_str());
}

engine::Rect RecordField::readRect(const rapidjson::Value& record, const char* name) {
    return sup::SupUtils::toRect(readString(record, name).c_str());
}
