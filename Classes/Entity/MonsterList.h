#pragma once

#include "Entity/EGameRoom.h"
#include "Entity/Monster.h"

#include <map>
#include <memory>
#include <vector>

// The target kinds ("Type" of the Monster records), named by the target classes that act on them.
using EGameMonsterType = int;

// The targets of the current customer by room, then kind, in file order. Rebuilt for each customer and
// shrinking as targets are completed. Owns its records.
class MonsterList {
public:
    using Monsters = std::vector<std::unique_ptr<Monster>>;
    using MonsterTypes = std::map<EGameMonsterType, Monsters>;

    // (Re)builds the lists from the Monster table of the current customer.
    void initMonsterList();
    // Fills the lists from a Monster table root, as initMonsterList does.
    void init(const rapidjson::Value& root);
    void releaseMonsterList();

    // Null when the room has no targets left.
    [[nodiscard]] MonsterTypes* getMonsterType(EGameRoom room);
    [[nodiscard]] Monsters* getMonsters(EGameRoom room, EGameMonsterType type);
    [[nodiscard]] Monster* getMonster(EGameRoom room, EGameMonsterType type, int id);
    // Destroys every record with this id; an emptied kind leaves its room, an emptied room leaves the table.
    void removeMonster(EGameRoom room, EGameMonsterType type, int id);
    void removeMonster(Monster* monster);

private:
    std::map<int, MonsterTypes> m_rooms;
};
