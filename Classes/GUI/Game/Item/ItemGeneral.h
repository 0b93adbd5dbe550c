#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The plain tool: each finished gesture over a live target is a hit, and it is done by the general rules
// (its last target gone, or its painting covering the board). The shower head and the rinsing cup also
// start the drips of the wet hair and stop the hair rinse when let go.
class ItemGeneral : public ItemBase {
public:
    using ItemBase::ItemBase;

    bool init() override;
    void TouchEnd() override;
    [[nodiscard]] bool onTriggerMonster() override;
};
