/*
 * Sorts target records into a map of rooms, each a map of kinds holding a list of owned records.
 * Lookups narrow down step by step from room to kind to id and return null where a step finds
 * nothing. Removal deletes emptied levels, so a null result also tells callers that nothing is
 * left. The returned pointers lead into these containers and end with the records or lists they
 * point to.
 */
#include "Entity/MonsterList.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"

#include "engine/core/Log.h"

#include <algorithm>

void MonsterList::initMonsterList() {
    // Without a player the role id is passed as -1; the table is loaded all the same.
    Player* player = EntityMgr::instance()->m_player;
    init(ConfigDataCenter::instance()->monster(player ? player->m_currRoleId : -1));
}

void MonsterList::init(const rapidjson::Value& root) {
    // Runs before the root is checked, so a bad root leaves the lists empty and not holding the
    // previous customer's targets.
    releaseMonsterList();
    if (!root.IsArray()) {
        if (!root.IsNull()) {
            engine::log("TABLE: MonsterList left empty: the root is not an array");
        }
        return;
    }
    for (const rapidjson::Value& element : root.GetArray()) {
        if (!element.IsObject()) {
            engine::log("TABLE: MonsterList skips an element: not an object");
            continue;
        }
        auto monster = std::make_unique<Monster>(element);
        // The indexing creates the room and the kind on first use. Both keys are read here, before
        // the move below empties the pointer.
        Monsters& monsters = m_rooms[monster->m_sceneID][monster->m_type];
        monsters.push_back(std::move(monster));
    }
}

void MonsterList::releaseMonsterList() {
    m_rooms.clear();
}

MonsterList::MonsterTypes* MonsterList::getMonsterType(EGameRoom room) {
    auto found = m_rooms.find(room);
    return found == m_rooms.end() ? nullptr : &found->second;
}

MonsterList::Monsters* MonsterList::getMonsters(EGameRoom room, EGameMonsterType type) {
    MonsterTypes* types = getMonsterType(room);
    if (types == nullptr) {
        return nullptr;
    }
    auto found = types->find(type);
    return found == types->end() ? nullptr : &found->second;
}

// With duplicate ids in one kind, the first in file order is returned.
Monster* MonsterList::getMonster(EGameRoom room, EGameMonsterType type, int id) {
    Monsters* monsters = getMonsters(room, type);
    if (monsters == nullptr) {
        return nullptr;
    }
    auto found = std::find_if(monsters->begin(), monsters->end(), [id](const auto& m) { return m->m_id == id; });
    return found == monsters->end() ? nullptr : found->get();
}

void MonsterList::removeMonster(EGameRoom room, EGameMonsterType type, int id) {
    Monsters* monsters = getMonsters(room, type);
    if (monsters == nullptr) {
        return;
    }
    // Erasing shifts the later records within the vector, so iterators into it become invalid, but
    // the surviving Monster objects stay at their addresses.
    monsters->erase(std::remove_if(monsters->begin(), monsters->end(), [id](const auto& m) { return m->m_id == id; }),
                    monsters->end());
    if (monsters->empty()) {
        MonsterTypes& types = m_rooms[room];
        types.erase(type);
        // Without this, getMonsterType would return an empty map instead of null for a finished
        // room.
        if (types.empty()) {
            m_rooms.erase(room);
        }
    }
}

// Records are filed under their own scene and type, so these fields lead back to the list. The
// pointer is dangling afterwards if its record was in the table.
void MonsterList::removeMonster(Monster* monster) {
    if (monster == nullptr) {
        return;
    }
    // Copied first: the record itself is among those destroyed.
    EGameRoom room = static_cast<EGameRoom>(monster->m_sceneID);
    EGameMonsterType type = monster->m_type;
    int id = monster->m_id;
    removeMonster(room, type, id);
}
