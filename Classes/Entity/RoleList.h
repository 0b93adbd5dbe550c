#pragma once

#include "Entity/Role.h"
#include "Entity/RecordTable.h"

// The table of the customers, keyed by its "ID".
class RoleList : public RecordTable<Role> {
public:
    void init(const rapidjson::Value& root) { load(root, "ID", "RoleList"); }
    // Null when there is no such record.
    [[nodiscard]] Role* getRoleByID(int id) const { return find(id); }
};
