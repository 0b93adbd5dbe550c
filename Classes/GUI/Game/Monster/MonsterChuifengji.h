#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// A drip of the wet hair: while shown it pops in and runs down again and again, until the dryer dries it
// with a small splash (target state 1). The rinse starts the drips, the comb and a dry hair stop them.
class MonsterChuifengji : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag) override;
    void RefreshMonster(bool shown) override;

private:
    void drip();
};
