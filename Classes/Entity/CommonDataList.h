#pragma once

#include "Entity/CommonData.h"
#include "Entity/RecordTable.h"

// The table of the game constants, keyed by its "ID".
class CommonDataList : public RecordTable<CommonData> {
public:
    void init(const rapidjson::Value& root) { load(root, "ID", "CommonDataList"); }
    // Null when there is no such record.
    [[nodiscard]] CommonData* getCommonDataByID(int id) const { return find(id); }
};
