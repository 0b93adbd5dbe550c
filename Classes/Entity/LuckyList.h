#pragma once

#include "Entity/Lucky.h"
#include "Entity/RecordTable.h"

// The table of the lucky-draw prizes, keyed by its "ID".
class LuckyList : public RecordTable<Lucky> {
public:
    void init(const rapidjson::Value& root) { load(root, "ID", "LuckyList"); }
    // Null when there is no such record.
    [[nodiscard]] Lucky* getLuckyByID(int id) const { return find(id); }
};
