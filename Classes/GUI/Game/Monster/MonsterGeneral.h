#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// The plain target: it answers the counting hits (process ids -1 to 4) as every target does. The right one
// of a mirrored pair (type 14 with "Flag" 1, the stray eyebrow hairs) shows its picture mirrored.
class MonsterGeneral : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    bool init() override;
};
