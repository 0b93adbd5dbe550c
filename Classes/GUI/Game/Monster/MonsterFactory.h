#pragma once

#include "Sup/Singleton.h"

class Monster;
class MonsterBase;

// Builds the target of a Monster record by its "Type". Made on first use, never destroyed.
class MonsterFactory : public sup::Singleton<MonsterFactory> {
public:
    // The initialised target, autoreleased; null, with an assertion line, for a type without a target
    // (-1, 38), a null record or a failed initialisation.
    [[nodiscard]] MonsterBase* Create(Monster* record);
};
