#pragma once

#include "Entity/Ani.h"
#include "Entity/RecordTable.h"

// The table of the animation files, keyed by its "ID".
class AniList : public RecordTable<Ani> {
public:
    void init(const rapidjson::Value& root) { load(root, "ID", "AniList"); }
    // Null when there is no such record.
    [[nodiscard]] Ani* getAniByID(int id) const { return find(id); }
};
