#pragma once

#include "Entity/AchievementData.h"
#include "Entity/RecordTable.h"

// The table of the achievements, keyed by its "Sorting".
class AchievementDataList : public RecordTable<AchievementData> {
public:
    void init(const rapidjson::Value& root) { load(root, "Sorting", "AchievementDataList"); }
    // Null when there is no such record.
    [[nodiscard]] AchievementData* getAchievementDataByID(int id) const { return find(id); }
};
