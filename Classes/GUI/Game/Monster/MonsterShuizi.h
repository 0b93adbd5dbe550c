#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// A stain on the face: water (the sponge's or the steamer's) makes it show and marks it treated, each wipe
// fades it by one share of its hits, and the last wipe clears it and finishes the wiping tool (8). With no
// hits left it takes no more water and no more wipes.
class MonsterShuizi : public MonsterBase {
public:
    static constexpr int kWipeTool = 8;

    using MonsterBase::MonsterBase;

    void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag) override;
    void initMonsterStatus() override;
};
