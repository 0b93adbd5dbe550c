#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// Foam on the hair or the face: a liquid tool raises it (it pops in and counts as foamed), water washes it
// off again (it slides down as it fades). Foamed once it stays counted, even after the wash.
class MonsterPaomo : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag) override;
    // Foam still shown is washed off.
    void initMonsterStatus() override;

private:
    void washOff();
};
