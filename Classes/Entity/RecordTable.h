#pragma once

#include "Entity/RecordField.h"

#include "engine/core/Log.h"

#include <rapidjson/document.h>

#include <map>
#include <memory>

// The shape every keyed configuration table shares: an ordered map from the key member to the record built
// from each element of the file's root array. The first record with a key wins; later duplicates are dropped.
// Records are owned by the table.
template <class Record> class RecordTable {
public:
    [[nodiscard]] Record* find(int key) const {
        auto found = m_records.find(key);
        return found == m_records.end() ? nullptr : found->second.get();
    }
    [[nodiscard]] const std::map<int, std::unique_ptr<Record>>& getRecords() const { return m_records; }

protected:
    // Empties the table, then fills it from `root`; a root that is not an array leaves it empty (logged,
    // unless the file was missing, which the reader has already said).
    void load(const rapidjson::Value& root, const char* keyMember, const char* tableName) {
        m_records.clear();
        if (!root.IsArray()) {
            if (!root.IsNull()) {
                engine::log("TABLE: %s left empty: the root is not an array", tableName);
            }
            return;
        }
        for (const rapidjson::Value& element : root.GetArray()) {
            if (!element.IsObject()) {
                engine::log("TABLE: %s skips an element: not an object", tableName);
                continue;
            }
            int key = RecordField::readInt(element, keyMember);
            if (m_records.count(key) == 0) {
                m_records.emplace(key, std::make_unique<Record>(element));
            }
        }
    }

private:
    std::map<int, std::unique_ptr<Record>> m_records;
};
