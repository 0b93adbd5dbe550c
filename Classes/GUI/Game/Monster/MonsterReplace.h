#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// A garment or ornament place on the customer that the choice tools fill: a choice puts the entry's
// picture there with a short sparkle. The top (type 29) and the dress (type 35) wear their second picture
// while the coat asks for it, and the player remembers the last of them as the current garment.
class MonsterReplace : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    void ChangeMonsterImage(int subMenuId) override;
};
