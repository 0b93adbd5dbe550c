#pragma once

#include "Entity/ItemSubMenu.h"
#include "Entity/RecordTable.h"

// The table of the sub-menu entries, keyed by its "ID".
class ItemSubMenuList : public RecordTable<ItemSubMenu> {
public:
    void init(const rapidjson::Value& root) { load(root, "ID", "ItemSubMenuList"); }
    // Null when there is no such record.
    [[nodiscard]] ItemSubMenu* getItemSubMenuByID(int id) const { return find(id); }
};
