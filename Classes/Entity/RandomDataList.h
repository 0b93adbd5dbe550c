#pragma once

#include "Entity/RandomData.h"
#include "Entity/RecordTable.h"

// The table of the random pools, keyed by its "ID".
class RandomDataList : public RecordTable<RandomData> {
public:
    void init(const rapidjson::Value& root) { load(root, "ID", "RandomDataList"); }
    // Null when there is no such record.
    [[nodiscard]] RandomData* getRandomDataByID(int id) const { return find(id); }
};
