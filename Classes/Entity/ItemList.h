#pragma once

#include "Entity/Item.h"
#include "Entity/RecordTable.h"

// The table of the tools, keyed by its "ID".
class ItemList : public RecordTable<Item> {
public:
    void init(const rapidjson::Value& root) { load(root, "ID", "ItemList"); }
    // Null when there is no such record.
    [[nodiscard]] Item* getItemByID(int id) const { return find(id); }
};
