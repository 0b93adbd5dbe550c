#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// Water drops on the face: water or steam makes them pop in, after which they slide down and vanish by
// themselves unless a wipe fades them first. With no hits left they take nothing more.
class MonsterShuidi : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag) override;
    void ShowAutoDisappear();

private:
    void resetHidden();
};
