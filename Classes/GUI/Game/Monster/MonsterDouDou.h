#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// A pimple: the first tweezers squeeze it (it turns to its squeezed picture), the second fade it away. Its
// target state tells the tools which step comes next: 0 fresh, 1 squeezed, 2 gone.
class MonsterDouDou : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag) override;
};
